/*
 * Sets glibc malloc's mmap threshold to one megabyte and trims free heap pages.
 */
#include "platform/memory/heap.h"

#include <malloc.h>

namespace platform {

namespace {
constexpr int largeBuffer = 1 << 20;
} // namespace

void mapLargeBuffersApart()
{
    mallopt(M_MMAP_THRESHOLD, largeBuffer);
}

void giveFreeHeapBack()
{
    malloc_trim(0);
}

} // namespace platform
