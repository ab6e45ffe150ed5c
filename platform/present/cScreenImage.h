#pragma once
// Rows of the window's pixels in memory shared with its X server, used in turn: a stretched band
// of the picture written here is put on the window without passing through GL (no upload, no
// draw, no read back by the driver), and the next band is written while the server reads the
// last. A few bands' rows, not the window's: the window keeps what it was shown.
#include "platform/gpu/gpuTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

    // Rows the image holds: two of the bands a present puts, one written while the other is read.
    static constexpr int32_t heldRows = 256;

    // An image for a window of this size on its display. False where there is none to be had:
    // another video driver, a display that shares no memory with this process (remote, or
    // without the extension; its refusal counts as a refused present), or pixels laid out
    // otherwise than the picture's BGRA words. A refusal is not asked again of that display.
    bool open(SDL_Window* window, int width, int height);
    bool isOpenFor(SDL_Window* window, int width, int height) const;
    // The next `rows` rows of the image (at most heldRows), once the server has read what was
    // put from them: a round trip only where its word that it has is not in yet. A row's pixel x
    // is the window's column x; rows stride() pixels apart. Null when there is no image.
    uint32_t* takeRows(int32_t rows);
    size_t stride() const;
    // Puts the rows last taken, from their top, on the window at `at` (at most as many rows and
    // the window's columns); sent, not waited for. Then flush().
    void put(const PixelBox& at);
    // Fills the window black outside `inside`.
    void blackenOutside(const PixelBox& inside);
    void flush();
    void close();

private:
    struct cSegment;
    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    SDL_Window* m_sdlWindow = nullptr;
    _XImage* m_image = nullptr;
    _XGC* m_gc = nullptr;
    std::unique_ptr<cSegment> m_segment;
    int m_windowWidth = 0, m_windowHeight = 0;
    // The rows taken last, and those to take next.
    int32_t m_takenRow = 0, m_takenRows = 0, m_nextRow = 0;
    // For each row of the image, the request number of the last put from it (0: none unread).
    std::vector<unsigned long> m_putFrom;
    // The display that refused to share memory.
    _XDisplay* m_refusedBy = nullptr;
};

} // namespace platform
