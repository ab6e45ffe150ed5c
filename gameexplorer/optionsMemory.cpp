/*
 * Wraps calloc, realloc and free for the option parser, with a countdown in successesLeft that
 * tests set to make allocations fail after a given number of successes.
 */
#include "gameexplorer/optionsMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
// Negative means no limit; zero means the current and every later allocation fails.
int successesLeft = -1;

bool allowed()
{
    if (successesLeft < 0)
        return true;
    if (successesLeft == 0)
        return false;
    --successesLeft;
    return true;
}
} // namespace

void* optionsAllocate(size_t count, size_t size)
{
    // A count * size product that would overflow size_t gives null before the countdown is
    // touched.
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    if (!allowed())
        return nullptr;
    // Zero counts or sizes are raised to one, so a success never returns null.
    return std::calloc(count ? count : 1, size ? size : 1);
}

void* optionsReallocate(void* block, size_t count, size_t size)
{
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    if (!allowed())
        return nullptr;
    const size_t bytes = count * size;
    return std::realloc(block, bytes ? bytes : 1);
}

void optionsFree(void* block)
{
    std::free(block);
}

char* optionsDuplicate(const char* text)
{
    const size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(optionsAllocate(length + 1, 1));
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}

void setOptionsAllocationFailure(int successes)
{
    successesLeft = successes;
}
