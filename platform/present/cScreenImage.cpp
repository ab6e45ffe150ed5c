#include "platform/present/cScreenImage.h"

#include "platform/window/displayErrors.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

namespace platform {
namespace {

// The picture's words as the server reads a pixel: blue in the lowest byte, red in the third.
bool holdsPictureWords(const XImage* image)
{
    return image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xff0000 &&
           image->green_mask == 0xff00 && image->blue_mask == 0xff;
}

} // namespace

struct cScreenImage::cSegment {
    XShmSegmentInfo info{};
    bool attached = false;
};

cScreenImage::cScreenImage() = default;

cScreenImage::~cScreenImage()
{
    close();
}

bool cScreenImage::open(SDL_Window* window, int width, int height)
{
    close();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (width <= 0 || height <= 0 || !window || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11 || displayConnectionLost())
        return false;
    Display* display = info.info.x11.display;
    if (display == m_refusedBy)
        return false;
    // Whatever stands in the way stays there: the display is not asked again.
    const auto refuse = [&] {
        m_refusedBy = display;
        close();
        return false;
    };
    // A window 32 bits deep would take the picture's alpha as its own translucency.
    XWindowAttributes attributes{};
    if (!XShmQueryExtension(display) || !XGetWindowAttributes(display, info.info.x11.window, &attributes) ||
        attributes.depth != 24)
        return refuse();
    m_segment = std::make_unique<cSegment>();
    XShmSegmentInfo* segment = &m_segment->info;
    segment->shmid = -1;
    const int rows = std::min(height, heldRows);
    m_image = XShmCreateImage(display, attributes.visual, unsigned(attributes.depth), ZPixmap, nullptr, segment,
                              unsigned(width), unsigned(rows));
    if (!m_image)
        return refuse();
    m_display = display;
    m_window = info.info.x11.window;
    m_sdlWindow = window;
    if (!holdsPictureWords(m_image))
        return refuse();
    // Readable and writable by this user alone; gone from the system once both ends let go.
    segment->shmid = ::shmget(IPC_PRIVATE, size_t(m_image->bytes_per_line) * size_t(rows), IPC_CREAT | 0600);
    if (segment->shmid < 0)
        return refuse();
    void* memory = ::shmat(segment->shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        ::shmctl(segment->shmid, IPC_RMID, nullptr);
        return refuse();
    }
    segment->shmaddr = static_cast<char*>(memory);
    m_image->data = segment->shmaddr;
    segment->readOnly = True;
    // A server on another machine refuses the segment: the refusal is the present's to count.
    const uint32_t refusedBefore = refusedPresents();
    XShmAttach(display, segment);
    XSync(display, False);
    ::shmctl(segment->shmid, IPC_RMID, nullptr);
    if (refusedPresents() != refusedBefore || displayConnectionLost())
        return refuse();
    m_segment->attached = true;
    m_gc = XCreateGC(display, m_window, 0, nullptr);
    XSetForeground(display, m_gc, 0);
    m_windowWidth = width;
    m_windowHeight = height;
    m_putFrom.assign(size_t(rows), 0);
    m_takenRow = m_takenRows = m_nextRow = 0;
    return true;
}

bool cScreenImage::isOpenFor(SDL_Window* window, int width, int height) const
{
    return m_gc && window == m_sdlWindow && m_windowWidth == width && m_windowHeight == height;
}

size_t cScreenImage::stride() const
{
    return m_image ? size_t(m_image->bytes_per_line) / sizeof(uint32_t) : 0;
}

uint32_t* cScreenImage::takeRows(int32_t rows)
{
    if (!m_gc || displayConnectionLost() || rows <= 0 || rows > m_image->height)
        return nullptr;
    if (m_nextRow + rows > m_image->height)
        m_nextRow = 0;
    const auto first = m_putFrom.begin() + m_nextRow;
    const unsigned long unread = *std::max_element(first, first + rows);
    // Each put asks the server to say when it has read the image; the words that came in are
    // read without waiting, and only a put still unread is waited for.
    if (unread && LastKnownRequestProcessed(m_display) < unread)
        XEventsQueued(m_display, QueuedAfterReading);
    if (unread && LastKnownRequestProcessed(m_display) < unread)
        XSync(m_display, False);
    std::fill(first, first + rows, 0ul);
    m_takenRow = m_nextRow;
    m_takenRows = rows;
    m_nextRow += rows;
    return reinterpret_cast<uint32_t*>(m_image->data + size_t(m_takenRow) * size_t(m_image->bytes_per_line));
}

void cScreenImage::put(const PixelBox& at)
{
    if (!m_gc || displayConnectionLost() || at.width <= 0 || at.height <= 0 || at.height > m_takenRows)
        return;
    const unsigned long request = NextRequest(m_display);
    XShmPutImage(m_display, m_window, m_gc, m_image, at.left, m_takenRow, at.left, at.top, unsigned(at.width),
                 unsigned(at.height), True);
    std::fill(m_putFrom.begin() + m_takenRow, m_putFrom.begin() + m_takenRow + at.height, request);
}

void cScreenImage::blackenOutside(const PixelBox& inside)
{
    if (!m_gc || displayConnectionLost())
        return;
    const auto fill = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0)
            XFillRectangle(m_display, m_window, m_gc, x, y, unsigned(w), unsigned(h));
    };
    fill(0, 0, m_windowWidth, inside.top);
    fill(0, inside.top + inside.height, m_windowWidth, m_windowHeight - inside.top - inside.height);
    fill(0, inside.top, inside.left, inside.height);
    fill(inside.left + inside.width, inside.top, m_windowWidth - inside.left - inside.width, inside.height);
}

void cScreenImage::flush()
{
    if (m_gc && !displayConnectionLost())
        XFlush(m_display);
}

void cScreenImage::close()
{
    if (!m_image)
        return;
    XShmSegmentInfo& segment = m_segment->info;
    if (!displayConnectionLost() && m_segment->attached) {
        if (m_gc)
            XFreeGC(m_display, m_gc);
        XShmDetach(m_display, &segment);
        XSync(m_display, False);
    }
    if (segment.shmaddr)
        ::shmdt(segment.shmaddr);
    // The pixels and the segment's record were never Xlib's to free.
    m_image->data = nullptr;
    m_image->obdata = nullptr;
    XDestroyImage(m_image);
    m_segment.reset();
    m_image = nullptr;
    m_gc = nullptr;
    m_display = nullptr;
    m_window = 0;
    m_sdlWindow = nullptr;
    m_windowWidth = m_windowHeight = 0;
    m_takenRow = m_takenRows = m_nextRow = 0;
    m_putFrom.clear();
}

} // namespace platform
