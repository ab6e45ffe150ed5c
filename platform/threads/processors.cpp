/*
 * Counts the processors the calling thread's affinity mask allows, falling back to 1 when the mask
 * cannot be read.
 */
#include "platform/threads/processors.h"

#include <sched.h>

namespace platform {

unsigned processorsToRunOn()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? static_cast<unsigned>(count) : 1u;
}

} // namespace platform
