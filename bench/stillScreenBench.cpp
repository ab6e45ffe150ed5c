// What a screen on which nothing moves costs: the whole program as it runs
// (the engine, the game and the program's screens on the sample data, frames
// held to the display's rate as the settings ask), brought to the main menu,
// a level waiting behind its start panel, the level's pause panel or the shop,
// left there until its animations have ended, then watched for a few seconds.
// The figure to read is cpu_percent: the process's user and system time over
// the wall time, all threads (the GL driver's too), in percent of one core;
// main_thread_percent is the game's own thread alone. Run it with the video
// driver to judge (a real display, or SDL_VIDEODRIVER=offscreen);
// OVENRUSH_STILL_SECONDS sets the seconds watched (5 unless set).
#include "bench/programRun.h"
#include "engine/graphics/cGraphics.h"
#include "engine/input/cInputManager.h"
#include "engine/scene/cLogicManager.h"
#include "game/cGame.h"
#include "game/cPlayerProfile.h"
#include "screens/cEscPanel.h"
#include "screens/cGameplayState.h"
#include "screens/cShopScreen.h"
#include "screens/cStartPanel.h"
#include "screens/cStatusPanel.h"
#include "ui/cExpandingButton.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

enum eStill : int64_t { stillMenu, stillLevel, stillPausePanel, stillShop };

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double secondsWatched()
{
    const char* value = std::getenv("OVENRUSH_STILL_SECONDS");
    const double seconds = value ? std::atof(value) : 0.0;
    return seconds > 0.0 ? seconds : 5.0;
}

cGameplayState* gameplay(cGame& game)
{
    return dynamic_cast<cGameplayState*>(game.getGameplayState());
}

// Brings the game to the screen; false when it did not get there.
bool reach(cProgramRun& run, eStill still)
{
    cGame& game = run.game();
    if (!run.runUntil([&] { return game.getMainMenu() != nullptr; }, 600))
        return false;
    if (still == stillMenu)
        return true;
    getPlayerProfile()->addPlayer(cWideString(L"Bench"));
    if (still == stillShop) {
        game.setState(cGame::stateShop);
        return run.runUntil(
            [&] {
                auto* screen = dynamic_cast<cShopScreen*>(game.getShopScreen());
                return screen && !screen->isFading();
            },
            600);
    }
    game.setState(cGame::stateLevel);
    const auto startPanelStill = [&] {
        const cStartPanel* panel = gameplay(game) ? gameplay(game)->getStartPanel() : nullptr;
        return panel && panel->isVisible() && panel->getStep() == nullptr;
    };
    if (!run.runUntil(startPanelStill, 900))
        return false;
    if (still == stillLevel)
        return true;
    run.clickAt(gameplay(game)->getStartPanel()->getButton()->getPosition());
    if (!run.runUntil([] { return !getLogicManager()->isPaused(); }, 600))
        return false;
    cStatusPanel* status = gameplay(game)->getStatusPanel();
    if (!run.runUntil([&] { return status->getUpdateCallback() == nullptr; }, 600))
        return false;
    run.pressEscape();
    cEscPanel* pause = status->getEscPanel();
    return run.runUntil([&] { return pause->isVisible() && pause->getStep() == nullptr; }, 600);
}

void StillScreen(benchmark::State& state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ovenrush-still-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path roots = pattern;
    const double seconds = secondsWatched();
    for (auto _ : state) {
        cProgramRun run(roots);
        if (!run.started()) {
            state.SkipWithError("the engine did not start (no display?)");
            break;
        }
        if (!reach(run, static_cast<eStill>(state.range(0)))) {
            state.SkipWithError("the screen was not reached");
            break;
        }
        // Long enough for the screen's own animations to end.
        const auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < settle)
            run.frame();

        const uint64_t drawnBefore = getGraphics()->getFramesDrawn();
        const double cpuBefore = processCpuSeconds(), threadBefore = threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::duration<double>(seconds);
        int64_t frames = 0;
        while (std::chrono::steady_clock::now() < end) {
            run.frame();
            ++frames;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = processCpuSeconds() - cpuBefore, thread = threadCpuSeconds() - threadBefore;
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["main_thread_percent"] = 100.0 * thread / wall;
        state.counters["frames_per_second"] = double(frames) / wall;
        state.counters["drawn_per_second"] = double(getGraphics()->getFramesDrawn() - drawnBefore) / wall;
    }
    std::error_code ignored;
    std::filesystem::remove_all(roots, ignored);
}

} // namespace

BENCHMARK(StillScreen)
    ->ArgName("menu0_level1_pause2_shop3")
    ->DenseRange(stillMenu, stillShop)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
