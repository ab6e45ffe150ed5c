#pragma once
// When a load draws a step of its loading picture. A step is a whole frame drawn (cLogicManager::drawOnly),
// so one is taken only when it shows something new: the screen's first picture, or a bar grown
// since the last step. The bar counts a file half once the decode worker has finished it and whole
// once this thread has made it, so it grows while this thread waits for the worker or for a page's
// texture: a bar of n steps is drawn in 2n halves, and every file made grows it when n is the
// number of files. A grown bar is drawn once 25 ms have passed since the last step began (its own
// drawing counts: the picture stands still meanwhile), the first reckoned from the last picture
// the window was given, or once this thread has spent 8 ms of its own processor time since then
// (files made back to back with no wait keep it busy the whole 25 ms otherwise); the full bar
// always.
#include <cstddef>
#include <cstdint>
#include <optional>

class cLoadSteps {
public:
    // Milliseconds of loading between two drawn steps: about 40 a second.
    static constexpr uint32_t wallPerStep = 25;
    // This thread's processor time between two drawn steps at most, in microseconds, while the
    // bar grows; a drawn step costs well under a millisecond of it.
    static constexpr uint64_t cpuPerStep = 8000;
    // How soon a wait looks at the worker's progress again once a step is due but the bar has
    // not grown.
    static constexpr uint32_t lookAgainMs = 5;

    // A bar of `steps` steps over `files` files, both above 0; lastShown is when the window was
    // last given a picture, if ever.
    cLoadSteps(uint32_t steps, size_t files, std::optional<uint32_t> lastShown);

    // The bar's length when full, in halves of a step.
    uint32_t total() const { return 2 * m_steps; }
    // The bar to draw as a step now, in halves of a step, or nothing: `made` files made on this thread, `worked`
    // finished by the worker (`made` where none works). With `now` a grown bar is drawn at once,
    // as just before and after a long stretch of this thread's work.
    std::optional<uint32_t> take(size_t made, size_t worked, bool now = false);
    // The screen alone went to the window before the load, as the picture given last: it is the
    // first step, and the next is reckoned from it.
    void firstShownBefore() { m_shownAny = true; }
    // Milliseconds a wait may last before it should ask again.
    uint32_t untilNext() const;

private:
    bool due(uint32_t now) const;

    uint32_t m_steps;
    size_t m_files;
    // When the last step began, or the picture the window was given before the load.
    uint32_t m_lastBegan;
    // This thread's processor time then (from the load's start before the first step).
    uint64_t m_cpuBegan;
    uint32_t m_shown = 0;
    bool m_shownAny = false;
};
