#pragma once
// Another client's view of one window on an X display: every change of its
// picture as it comes (a damage report, confirmed by the window's pixels: a
// picture presented again unchanged is no change), and a player's click or key
// sent to it. Reads the pixels only when the server reports damage, so it
// costs the cores it shares with the game next to nothing while the picture
// stands still.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

#include <cstdint>
#include <string>
#include <sys/types.h>

class cWindowWatch {
public:
    explicit cWindowWatch(const std::string& displayName);
    ~cWindowWatch();
    cWindowWatch(const cWindowWatch&) = delete;
    cWindowWatch& operator=(const cWindowWatch&) = delete;

    // Empty when the display and its extensions (damage, shared memory, test input) are there.
    const std::string& fault() const { return m_fault; }

    // The shown window whose owner names that process (_NET_WM_PID), or with that title;
    // 0 when none shows within the wait.
    Window findWindow(pid_t pid, const std::string& title, double waitMs);
    // Watches that window from now on; false (with the fault) when it cannot be read.
    bool watch(Window window);

    // Waits up to timeoutMs for the picture to change; true with the time the
    // change was reported (milliseconds on the watcher's clock).
    bool waitForChange(double timeoutMs, double& changedAtMs);
    // The longest a confirmed change waited between its report and its pixels read:
    // a change that came in that time was counted with it.
    double longestReadMs() const { return m_longestReadMs; }

    void movePointer(int x, int y);
    // A left click where the pointer is; the time it was sent.
    double click();
    // A key by its X name ("Return"); the time it was sent, negative for an unknown name.
    double key(const std::string& name);

    static double nowMs();

private:
    bool readPicture();
    uint64_t pictureHash() const;
    void forgetImage();

    std::string m_fault;
    Display* m_display = nullptr;
    int m_damageEvent = 0;
    Window m_window = 0;
    Damage m_damage = 0;
    XImage* m_image = nullptr;
    XShmSegmentInfo m_shm{};
    uint64_t m_lastHash = 0;
    double m_longestReadMs = 0;
};
