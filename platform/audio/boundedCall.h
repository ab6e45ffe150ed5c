#pragma once
// A call into a library that may take far longer than it should (the sound library
// joins its mixer thread when a device closes, and that thread may be rendering a
// backlog of minutes on a loaded machine), made with a limit on the wait.
#include <chrono>
#include <functional>

namespace platform {

// Runs the call on a thread of its own and waits for it at most `limit`. True when
// it ended in time; false when it was left running, to finish on its own.
bool callWithin(std::function<void()> call, std::chrono::milliseconds limit);

// How many calls left running have not ended yet. While any has not, the process
// must end without its libraries' teardown, which would free what they still use.
int callsLeftRunning();

} // namespace platform
