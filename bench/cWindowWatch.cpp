/*
 * Opens its own X connection and records the first missing extension as the fault instead of
 * failing. findWindow polls the window tree for the target window. watch subscribes to structure
 * and damage events and hashes a first picture as the baseline. waitForChange reads the pixels
 * only after a damage or resize report, and counts a change only when the hash differs from the
 * last one. The connection, damage object, shared image, window and last hash are shared state, so
 * watch must succeed before waitForChange or movePointer is used.
 */
#include "bench/cWindowWatch.h"

#include "tests/privateDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <thread>
#include <vector>

namespace {

// A window that goes while it is asked about is an answer, not a reason to end.
int s_errors = 0;
// Returning from the handler lets Xlib carry on after a failed request, such as one on a window
// that has just gone, instead of ending the process.
int countError(Display*, XErrorEvent*)
{
    ++s_errors;
    return 0;
}

bool hasTitle(Display* display, Window window, const std::string& title)
{
    char* name = nullptr;
    // XFetchName returns zero when the window has no name, and the string is freed only when one
    // was allocated.
    const bool same = XFetchName(display, window, &name) && name && title == name;
    if (name)
        XFree(name);
    return same;
}

} // namespace

cWindowWatch::cWindowWatch(const std::string& displayName)
{
    // Installed before the first request, so errors from every later request go to the counter.
    XSetErrorHandler(countError);
    m_display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!m_display) {
        m_fault = "no display " + displayName;
        return;
    }
    int damageError = 0, testEvent = 0, testError = 0, major = 0, minor = 0;
    // The damage event base is stored for waitForChange, which adds XDamageNotify to it to
    // recognise reports.
    if (!XDamageQueryExtension(m_display, &m_damageEvent, &damageError))
        m_fault = "the display reports no damage";
    else if (!XShmQueryExtension(m_display))
        m_fault = "the display shares no memory with its clients";
    else if (!XTestQueryExtension(m_display, &testEvent, &testError, &major, &minor))
        m_fault = "the display takes no test input";
}

cWindowWatch::~cWindowWatch()
{
    if (!m_display)
        return;
    if (m_damage)
        XDamageDestroy(m_display, m_damage);
    // Runs before the display is closed, because detaching the segment needs the connection.
    forgetImage();
    XCloseDisplay(m_display);
}

double cWindowWatch::nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Searches in 50 ms steps. When pid is above 0 the title is ignored, and a wait of 0 still
// searches once before returning 0.
Window cWindowWatch::findWindow(pid_t pid, const std::string& title, double waitMs)
{
    const double until = nowMs() + waitMs;
    for (;;) {
        const auto wanted = [&](Window window) {
            return pid > 0 ? namesProcess(m_display, window, pid) : hasTitle(m_display, window, title);
        };
        if (const Window found = findShownWindow(m_display, DefaultRootWindow(m_display), wanted))
            return found;
        if (nowMs() >= until)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// StructureNotifyMask delivers the resize and destroy events. A NonEmpty damage object reports
// once and stays silent until its damage is subtracted. The baseline hash taken here keeps the
// first wait from counting the current picture as a change.
bool cWindowWatch::watch(Window window)
{
    m_window = window;
    XSelectInput(m_display, window, StructureNotifyMask);
    m_damage = XDamageCreate(m_display, window, XDamageReportNonEmpty);
    if (!readPicture())
        return false;
    m_lastHash = pictureHash();
    return true;
}

// The sync makes the server drop the segment before the image and the local mapping are released.
void cWindowWatch::forgetImage()
{
    if (!m_image)
        return;
    XShmDetach(m_display, &m_shm);
    XSync(m_display, False);
    XDestroyImage(m_image);
    shmdt(m_shm.shmaddr);
    m_image = nullptr;
}

// The window's pixels now, into an image of its present size.
bool cWindowWatch::readPicture()
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, m_window, &attributes)) {
        m_fault = "the window is gone";
        return false;
    }
    // A resized window gets a new segment of its new size, while an unchanged size reuses the old
    // one.
    if (m_image && (m_image->width != attributes.width || m_image->height != attributes.height))
        forgetImage();
    if (!m_image) {
        m_image = XShmCreateImage(m_display, attributes.visual, unsigned(attributes.depth), ZPixmap, nullptr, &m_shm,
                                  unsigned(attributes.width), unsigned(attributes.height));
        if (!m_image) {
            m_fault = "no image of the window's size";
            return false;
        }
        // Sized as whole padded rows, bytes_per_line times height, which is the span pictureHash
        // reads.
        m_shm.shmid = shmget(IPC_PRIVATE, size_t(m_image->bytes_per_line) * size_t(m_image->height), IPC_CREAT | 0600);
        m_shm.shmaddr = m_image->data = static_cast<char*>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        // shmat returns -1 cast to a pointer on failure, and XShmAttach is tried only when the
        // mapping succeeded.
        const bool attached = m_shm.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(m_display, &m_shm);
        XSync(m_display, False);
        // Gone with the last detach, even if the watcher is killed.
        shmctl(m_shm.shmid, IPC_RMID, nullptr);
        if (!attached) {
            m_image->data = nullptr;
            XDestroyImage(m_image);
            m_image = nullptr;
            m_fault = "no shared memory for the window's pixels";
            return false;
        }
    }
    if (!XShmGetImage(m_display, m_window, m_image, 0, 0, AllPlanes)) {
        m_fault = "the window's pixels cannot be read";
        return false;
    }
    return true;
}

// The colours alone: the byte beside them carries nothing shown.
uint64_t cWindowWatch::pictureHash() const
{
    // A tail shorter than 8 bytes is not hashed. At 800 x 600 with 3200 bytes per line, this gives
    // 1,920,000 bytes, or 240,000 words of two 4-byte pixels each, and the mask keeps three bytes
    // of each pixel.
    const size_t words = size_t(m_image->bytes_per_line) * size_t(m_image->height) / 8;
    const auto* data = reinterpret_cast<const unsigned char*>(m_image->data);
    uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < words; ++i) {
        uint64_t word = 0;
        std::memcpy(&word, data + i * 8, 8);
        hash = (hash ^ (word & 0x00FFFFFF00FFFFFFull)) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    return hash;
}

bool cWindowWatch::waitForChange(double timeoutMs, double& changedAtMs)
{
    const double until = nowMs() + timeoutMs;
    for (;;) {
        // Only the first report of a drained burst keeps its time, so several reports count as one
        // change at the earliest of them.
        double reportedAt = -1;
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            const bool resized = event.type == ConfigureNotify && event.xconfigure.window == m_window;
            if ((event.type == m_damageEvent + XDamageNotify || resized) && reportedAt < 0)
                reportedAt = nowMs();
            if (event.type == DestroyNotify && event.xdestroywindow.window == m_window) {
                m_fault = "the window is gone";
                return false;
            }
        }
        if (reportedAt >= 0) {
            // Damage from here on reports again.
            XDamageSubtract(m_display, m_damage, None, None);
            if (!readPicture())
                return false;
            const uint64_t hash = pictureHash();
            if (hash != m_lastHash) {
                m_lastHash = hash;
                changedAtMs = reportedAt;
                // For example, a report at 100.0 ms whose differing hash is ready at 104.5 ms
                // gives 4.5.
                m_longestReadMs = std::max(m_longestReadMs, nowMs() - reportedAt);
                return true;
            }
            // An identical picture goes back to the queue, and the deadline is checked once no
            // report is pending.
            continue;
        }
        const double left = until - nowMs();
        if (left <= 0)
            return false;
        // The poll wakes when the connection has data. The wait is at least 1 ms, so a remainder
        // such as 0.4 ms, which truncates to 0, does not spin.
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        ::poll(&connection, 1, std::max(1, int(left)));
    }
}

void cWindowWatch::movePointer(int x, int y)
{
    int rootX = 0, rootY = 0;
    Window child = 0;
    // The window's coordinates are turned into root coordinates because the XTest motion is placed
    // on the whole screen.
    XTranslateCoordinates(m_display, m_window, DefaultRootWindow(m_display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootX, rootY, CurrentTime);
    // The sync ensures the pointer has moved before any click that follows.
    XSync(m_display, False);
}

double cWindowWatch::click()
{
    // Taken before the press is sent, so a measured delay includes the sending.
    const double sent = nowMs();
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
    return sent;
}

double cWindowWatch::key(const std::string& name)
{
    const KeySym symbol = XStringToKeysym(name.c_str());
    // An unknown name, or a keysym with no key on this keyboard, gives code 0, and nothing is
    // sent.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(m_display, symbol);
    if (!code)
        return -1;
    const double sent = nowMs();
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XFlush(m_display);
    return sent;
}
