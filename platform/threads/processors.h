#pragma once
// What this process may run its threads on.

namespace platform {

// The processors the calling thread may run on (its affinity, which a launcher or a
// container may narrow), not the machine's count; at least 1.
unsigned processorsToRunOn();

} // namespace platform
