#pragma once
// The window's pixels in memory shared with its X server. A stretched picture written here is
// put on the window without passing through GL: no upload, no draw, no read back by the
// driver, and no wait for the server where the driver's copies wait once each.
#include "platform/gpu/gpuTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

struct SDL_Window;
struct _XDisplay;
struct _XImage;
struct _XGC;

namespace platform {

class cScreenImage {
public:
    cScreenImage();
    cScreenImage(const cScreenImage&) = delete;
    cScreenImage& operator=(const cScreenImage&) = delete;
    ~cScreenImage();

    // An image of this size on the window's display. False where there is none to be had:
    // another video driver, a display that shares no memory with this process (remote, or
    // without the extension; its refusal counts as a refused present), or pixels laid out
    // otherwise than the picture's BGRA words. A refusal is not asked again of that display.
    bool open(SDL_Window* window, int width, int height);
    bool isOpenFor(SDL_Window* window, int width, int height) const;
    // Rows from the top, stride() pixels apart; black where nothing was written.
    uint32_t* pixels() const;
    size_t stride() const;
    // Makes sure the server has read what was put last, so that the image may be written
    // again: a round trip only where its word that it has is not in yet.
    void waitUntilRead();
    // Puts these boxes of the image on the window; sent, not waited for.
    void put(std::span<const PixelBox> boxes);
    void close();

private:
    struct cSegment;
    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    SDL_Window* m_sdlWindow = nullptr;
    _XImage* m_image = nullptr;
    _XGC* m_gc = nullptr;
    std::unique_ptr<cSegment> m_segment;
    bool m_putUnread = false;
    // The request number of the last put.
    unsigned long m_lastPut = 0;
    // The display that refused to share memory.
    _XDisplay* m_refusedBy = nullptr;
};

} // namespace platform
