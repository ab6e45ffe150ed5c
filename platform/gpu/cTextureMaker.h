#pragma once
// Large blank textures made ahead on a thread of their own, through a second GL context that
// shares the device's objects: Mesa's software rasteriser (llvmpipe) clears a new texture's memory
// inside glTexImage2D even without pixels (a 2048x2048 page: up to a tenth of a second on a busy
// machine), time the game's thread spends drawing instead. The game's thread takes each finished
// texture by its GL name; the device's state record never sees the thread's calls, which touch
// nothing the device binds.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct SDL_Window;

namespace platform {

class cTexture;
class cWindow;

class cTextureMaker {
public:
    // A wait for take without a limit.
    static constexpr uint32_t noLimit = UINT32_MAX;

    // On the game's thread with the device's context (on `window`) current, which is current again
    // after. Throws cGpuError where the driver gives no context sharing the device's objects.
    cTextureMaker(cWindow& window, void* deviceContext);
    // Stops the thread, which deletes what it made and nobody took, and waits for it.
    ~cTextureMaker();
    cTextureMaker(const cTextureMaker&) = delete;
    cTextureMaker& operator=(const cTextureMaker&) = delete;

    // Asks for one more blank texture (cTexture::blank's), made after those asked for before.
    void order(uint32_t width, uint32_t height);
    // Textures ordered and not taken yet.
    size_t ordered();
    // The texture ordered first and not taken yet, made: waits for it waitMs at most; null when
    // none is ordered or it is not made by then. Needs the device current.
    std::unique_ptr<cTexture> take(uint32_t waitMs);
    // What was ordered and not taken is not wanted: the thread deletes it.
    void cancel();
    // Textures the thread has made so far, taken or not.
    uint64_t made();

private:
    struct cOrder {
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t name = 0;
    };
    void work();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::mutex m_guard;
    std::condition_variable m_changed;
    // Made in order: the made ones come first.
    std::deque<cOrder> m_orders;
    size_t m_madeOrders = 0;
    // Bumped by cancel: a texture under way when it came is not wanted either.
    uint64_t m_cancels = 0;
    std::vector<uint32_t> m_unwanted;
    uint64_t m_made = 0;
    bool m_started = false;
    bool m_bound = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace platform
