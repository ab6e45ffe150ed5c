#include "platform/gpu/cTextureMaker.h"

#include "platform/gpu/cTexture.h"
#include "platform/gpu/gpuTypes.h"
#include "platform/window/cWindow.h"
#include "platform/window/displayErrors.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <chrono>
#include <string>
#include <utility>

namespace platform {

cTextureMaker::cTextureMaker(cWindow& window, void* deviceContext)
{
    // The thread's context needs a surface of its own: one surface bound on two threads at once
    // is refused by EGL, and Mesa's software window buffer (GLX's drisw) is sized again by any
    // binding, from whichever thread. A hidden window of one pixel, never shown.
    beginDriverRequests();
    m_window =
        displayConnectionLost() ? nullptr : SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    std::string failure = m_window ? std::string() : std::string(SDL_GetError());
    // The video library reads a lost display's answers as they come (nothing): nothing more is asked.
    if (displayConnectionLost())
        failure = "the display is gone";
    if (failure.empty()) {
        SDL_GL_MakeCurrent(window.sdlWindow(), deviceContext);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context)
            failure = SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
        // Making a context makes it current here.
        SDL_GL_MakeCurrent(window.sdlWindow(), deviceContext);
    }
    if (const std::string refused = endDriverRequests(window.sdlWindow()); !refused.empty() && failure.empty())
        failure = refused;
    if (displayConnectionLost() && failure.empty())
        failure = "the display is gone";
    if (failure.empty()) {
        m_thread = std::thread([this] {
            work();
            // What the video library keeps for a thread it did not start (its error text, the
            // current context) is freed only when asked, before the thread ends.
            SDL_TLSCleanup();
        });
        // The thread binds its context while this one waits: the video library swaps the
        // display's error handler around a binding, which two threads at once would mix up.
        std::unique_lock lock(m_guard);
        m_changed.wait(lock, [&] { return m_started; });
        if (!m_bound)
            failure = "the worker could not bind its context";
    }
    if (failure.empty())
        return;
    if (m_thread.joinable())
        m_thread.join();
    if (m_context && !displayConnectionLost())
        SDL_GL_DeleteContext(m_context);
    if (m_window && !displayConnectionLost())
        SDL_DestroyWindow(m_window);
    throw cGpuError("No second OpenGL context sharing the device's: " + failure);
}

cTextureMaker::~cTextureMaker()
{
    {
        const std::lock_guard lock(m_guard);
        m_stopping = true;
    }
    m_changed.notify_all();
    // Waited for: the thread lets its context go (a binding, see the constructor) meanwhile.
    m_thread.join();
    // A display that is gone would be asked about them (or waited on for ever): left as they are.
    if (displayConnectionLost())
        return;
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
}

void cTextureMaker::order(uint32_t width, uint32_t height)
{
    {
        const std::lock_guard lock(m_guard);
        m_orders.push_back({width, height, 0});
    }
    m_changed.notify_all();
}

size_t cTextureMaker::ordered()
{
    const std::lock_guard lock(m_guard);
    return m_orders.size();
}

uint64_t cTextureMaker::made()
{
    const std::lock_guard lock(m_guard);
    return m_made;
}

std::unique_ptr<cTexture> cTextureMaker::take(uint32_t waitMs)
{
    std::unique_lock lock(m_guard);
    const auto ready = [&] { return m_madeOrders > 0; };
    if (m_orders.empty())
        return nullptr;
    if (waitMs == noLimit)
        m_changed.wait(lock, ready);
    else if (!m_changed.wait_for(lock, std::chrono::milliseconds(waitMs), ready))
        return nullptr;
    const cOrder order = m_orders.front();
    m_orders.pop_front();
    --m_madeOrders;
    lock.unlock();
    return cTexture::adoptBlank(order.name, order.width, order.height);
}

void cTextureMaker::cancel()
{
    {
        const std::lock_guard lock(m_guard);
        for (size_t i = 0; i < m_madeOrders; ++i)
            m_unwanted.push_back(m_orders[i].name);
        m_orders.clear();
        m_madeOrders = 0;
        ++m_cancels;
    }
    m_changed.notify_all();
}

void cTextureMaker::work()
{
    const bool bound = !displayConnectionLost() && SDL_GL_MakeCurrent(m_window, m_context) == 0;
    {
        const std::lock_guard lock(m_guard);
        m_started = true;
        m_bound = bound;
    }
    m_changed.notify_all();
    if (!bound)
        return;
    std::unique_lock lock(m_guard);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopping || !m_unwanted.empty() || m_madeOrders < m_orders.size(); });
        if (!m_unwanted.empty()) {
            const std::vector<uint32_t> names = std::exchange(m_unwanted, {});
            lock.unlock();
            glDeleteTextures(GLsizei(names.size()), names.data());
            lock.lock();
            continue;
        }
        if (m_stopping)
            break;
        const cOrder order = m_orders[m_madeOrders];
        const uint64_t cancels = m_cancels;
        lock.unlock();
        uint32_t name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        cTexture::giveBlankStorage(order.width, order.height);
        // Bound here, the texture would live on after the game's thread deletes it.
        glBindTexture(GL_TEXTURE_2D, 0);
        // Complete before the other context binds it: only then does it see what was made here.
        glFinish();
        lock.lock();
        ++m_made;
        if (cancels != m_cancels) {
            m_unwanted.push_back(name);
        } else {
            m_orders[m_madeOrders].name = name;
            ++m_madeOrders;
            m_changed.notify_all();
        }
    }
    for (size_t i = 0; i < m_madeOrders; ++i)
        m_unwanted.push_back(m_orders[i].name);
    const std::vector<uint32_t> names = std::exchange(m_unwanted, {});
    lock.unlock();
    if (!names.empty())
        glDeleteTextures(GLsizei(names.size()), names.data());
    // Letting the context go asks the display, which may be gone.
    if (!displayConnectionLost())
        SDL_GL_MakeCurrent(m_window, nullptr);
}

} // namespace platform
