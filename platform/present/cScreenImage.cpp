#include "platform/present/cScreenImage.h"

#include "platform/window/displayErrors.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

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
    m_image = XShmCreateImage(display, attributes.visual, unsigned(attributes.depth), ZPixmap, nullptr, segment,
                              unsigned(width), unsigned(height));
    if (!m_image)
        return refuse();
    m_display = display;
    m_window = info.info.x11.window;
    m_sdlWindow = window;
    if (!holdsPictureWords(m_image))
        return refuse();
    // Readable and writable by this user alone; gone from the system once both ends let go.
    segment->shmid = ::shmget(IPC_PRIVATE, size_t(m_image->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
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
    return true;
}

bool cScreenImage::isOpenFor(SDL_Window* window, int width, int height) const
{
    return m_gc && window == m_sdlWindow && m_image->width == width && m_image->height == height;
}

uint32_t* cScreenImage::pixels() const
{
    return m_image ? reinterpret_cast<uint32_t*>(m_image->data) : nullptr;
}

size_t cScreenImage::stride() const
{
    return m_image ? size_t(m_image->bytes_per_line) / sizeof(uint32_t) : 0;
}

void cScreenImage::waitUntilRead()
{
    // The server tells when it has read an image (the last put asks it to), and the video
    // library reads that word with the frame's events: a wait only when it has not come yet.
    if (m_putUnread && !displayConnectionLost() && LastKnownRequestProcessed(m_display) < m_lastPut)
        XSync(m_display, False);
    m_putUnread = false;
}

void cScreenImage::put(std::span<const PixelBox> boxes)
{
    if (!m_gc || displayConnectionLost() || boxes.empty())
        return;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const PixelBox& box = boxes[i];
        m_lastPut = NextRequest(m_display);
        XShmPutImage(m_display, m_window, m_gc, m_image, box.left, box.top, box.left, box.top, unsigned(box.width),
                     unsigned(box.height), i + 1 == boxes.size());
    }
    XFlush(m_display);
    m_putUnread = true;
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
    m_putUnread = false;
}

} // namespace platform
