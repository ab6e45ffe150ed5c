// Watches a game's window on an X display, sends the player's action (a click
// at a point of the window, or a key) once the picture has stood still for
// --before-ms, and prints how the picture came to rest after it: the time
// from the action to the last change before --rest-ms without one, the
// longest interval between two changes (the first from the action to the
// first change), where it lay, and every interval over 40 ms. A change is a
// picture that differs from the last one read; a present of the same picture
// is none. The rest is the whole window's: a screen that keeps moving never
// rests, where a part of it would hide that. A change within another
// --rest-ms of a rest makes that rest a stall, counted as a still.
// The last line, "result ...", is for scripts (scripts/stillPicture.sh).
//
// stillPictureWatch [--display :N] (--pid P | --title T | --window ID)
//                   (--click X,Y | --key NAME) [--before-ms 2000]
//                   [--rest-ms 1500] [--timeout-ms 30000]
#include "bench/cPictureChanges.h"
#include "bench/cWindowWatch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>

namespace {

struct Options {
    std::string display;
    pid_t pid = 0;
    std::string title;
    Window window = 0;
    bool clicks = false;
    int x = 0, y = 0;
    std::string key;
    double beforeMs = 2000, restMs = 1500, timeoutMs = 30000;
};

bool number(const char* text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && !*end && value >= 0;
}

bool parse(int argc, char** argv, Options& options)
{
    if (const char* display = std::getenv("DISPLAY"))
        options.display = display;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        double n = 0;
        if (name == "--display")
            options.display = value;
        else if (name == "--pid" && number(value, n) && n >= 1)
            options.pid = pid_t(n);
        else if (name == "--title")
            options.title = value;
        else if (name == "--window")
            options.window = Window(std::strtoul(value, nullptr, 0));
        else if (name == "--click" && std::sscanf(value, "%d,%d", &options.x, &options.y) == 2)
            options.clicks = true;
        else if (name == "--key")
            options.key = value;
        else if (name == "--before-ms" && number(value, n))
            options.beforeMs = n;
        else if (name == "--rest-ms" && number(value, n) && n > 0)
            options.restMs = n;
        else if (name == "--timeout-ms" && number(value, n))
            options.timeoutMs = n;
        else
            return false;
    }
    return argc % 2 == 1 && (options.pid || !options.title.empty() || options.window) &&
           (options.clicks != !options.key.empty());
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs("usage: stillPictureWatch [--display :N] (--pid P | --title T | --window ID)\n"
                   "                         (--click X,Y | --key NAME) [--before-ms 2000]\n"
                   "                         [--rest-ms 1500] [--timeout-ms 30000]\n",
                   stderr);
        return 2;
    }
    cWindowWatch watch(options.display);
    if (!watch.fault().empty()) {
        std::fprintf(stderr, "stillPictureWatch: %s\n", watch.fault().c_str());
        return 1;
    }
    const Window window = options.window ? options.window : watch.findWindow(options.pid, options.title, 10000);
    if (!window || !watch.watch(window)) {
        std::fprintf(stderr, "stillPictureWatch: %s\n", window ? watch.fault().c_str() : "no such window shows");
        return 1;
    }

    // The pointer's own changes (a hover, the cursor) come before the action, not after it.
    if (options.clicks)
        watch.movePointer(options.x, options.y);
    // The action waits for the picture to stand still that long, so it meets a screen at rest.
    int changesBefore = 0;
    double changedAt = 0;
    const double watchStart = cWindowWatch::nowMs();
    double stillSince = watchStart;
    while (watch.fault().empty() && cWindowWatch::nowMs() - stillSince < options.beforeMs) {
        if (cWindowWatch::nowMs() - watchStart > options.timeoutMs) {
            std::fprintf(stderr, "stillPictureWatch: the picture did not stand still for %.0f ms\n", options.beforeMs);
            return 3;
        }
        if (watch.waitForChange(options.beforeMs - (cWindowWatch::nowMs() - stillSince), changedAt)) {
            ++changesBefore;
            stillSince = changedAt;
        }
    }
    if (!watch.fault().empty()) {
        std::fprintf(stderr, "stillPictureWatch: %s\n", watch.fault().c_str());
        return 1;
    }
    const double waitedMs = cWindowWatch::nowMs() - watchStart;

    const double action = options.clicks ? watch.click() : watch.key(options.key);
    if (action < 0) {
        std::fprintf(stderr, "stillPictureWatch: no key named %s\n", options.key.c_str());
        return 2;
    }
    // Twice the rest without a change: a change in the second half makes the first a stall.
    cPictureChanges changes;
    const double quietMs = 2 * options.restMs;
    bool rested = false;
    while (!rested && cWindowWatch::nowMs() - action < options.timeoutMs) {
        const double left = quietMs - (cWindowWatch::nowMs() - action - changes.lastMs());
        if (left > 0 && watch.waitForChange(left, changedAt))
            changes.add(changedAt - action);
        else if (!watch.fault().empty())
            break;
        rested = cWindowWatch::nowMs() - action - changes.lastMs() >= quietMs;
    }
    if (!watch.fault().empty()) {
        std::fprintf(stderr, "stillPictureWatch: %s\n", watch.fault().c_str());
        return 1;
    }

    std::printf("window 0x%lx; %d changes before the picture stood still for %.0f ms (%.0f ms)\n", window,
                changesBefore, options.beforeMs, waitedMs);
    if (!rested)
        std::printf("no rest within %.0f ms of the action\n", options.timeoutMs);
    if (!changes.count())
        std::printf("the action changed nothing\n");
    if (changes.longest().lengthMs >= options.restMs)
        std::printf("the picture stood still for a rest's time and changed again: a stall\n");
    // On the system's monotonic clock, to lay beside a profile of the game.
    std::printf("action at %.3f s\n", action / 1e3);
    const cPictureChanges::Still longest = changes.longest();
    std::printf("action to the last change before %.0f ms of rest: %.1f ms, %d changes\n", options.restMs,
                changes.lastMs(), changes.count());
    std::printf("longest still picture: %.1f ms, from %.1f ms after the action\n", longest.lengthMs, longest.fromMs);
    std::printf("still over 40 ms (length@from):");
    const auto over = changes.stillsOver(40.0);
    for (const cPictureChanges::Still& still : over)
        std::printf(" %.1f@%.1f", still.lengthMs, still.fromMs);
    std::printf("\nchanges (ms after the action):");
    for (const cPictureChanges::Still& still : changes.stills())
        std::printf(" %.1f", still.fromMs + still.lengthMs);
    std::printf("\nlongest wait from a damage report to its pixels read: %.1f ms\n", watch.longestReadMs());
    // What the watcher took from the cores it shares with the game.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("the watcher's processor time: %.0f ms\n",
                double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                    double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    const bool measured = rested && changes.count() > 0;
    std::printf("result rested=%d settle_ms=%.1f longest_ms=%.1f longest_at_ms=%.1f changes=%d over40=%zu "
                "read_max_ms=%.1f\n",
                measured ? 1 : 0, changes.lastMs(), longest.lengthMs, longest.fromMs, changes.count(), over.size(),
                watch.longestReadMs());
    return measured ? 0 : 3;
}
