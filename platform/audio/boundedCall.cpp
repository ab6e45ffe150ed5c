/*
 * Runs a call on its own thread with a bounded wait. The shared cCallState lets the worker and the
 * caller agree on whether the call was counted as left running.
 */
#include "platform/audio/boundedCall.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
namespace {

std::atomic<int> g_leftRunning{0};

struct cCallState {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool leftRunning = false;
};

} // namespace

bool callWithin(std::function<void()> call, std::chrono::milliseconds limit)
{
    // The state is shared, so a detached worker can still lock and signal it after callWithin has
    // returned.
    auto state = std::make_shared<cCallState>();
    std::thread worker([state, call = std::move(call)] {
        call();
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->done = true;
        if (state->leftRunning)
            --g_leftRunning;
        state->ended.notify_all();
    });
    std::unique_lock<std::mutex> lock(state->mutex);
    if (state->ended.wait_for(lock, limit, [&] { return state->done; })) {
        lock.unlock();
        worker.join();
        return true;
    }
    // The lock is still held from the timed-out wait, so the worker cannot finish between the
    // timeout and this flag. Its decrement then matches exactly this increment.
    state->leftRunning = true;
    ++g_leftRunning;
    worker.detach();
    return false;
}

int callsLeftRunning()
{
    return g_leftRunning;
}

} // namespace platform
