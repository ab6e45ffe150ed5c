// Start of the game on the sample data up to the first drawn frame of the main
// menu, with the logo switched off: the engine, the game object with its common
// groups, the menu group and the menu's first frame; and the resident memory
// with the main menu up. One fresh start per run (the engine is made once per
// process in the program too).
#include "engine/core/cRerode.h"
#include "engine/scene/cLogicManager.h"
#include "engine/settings/cSettingsManager.h"
#include "game/cGame.h"
#include "screens/cMainMenu.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

double residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0.0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0.0;
}

void StartToMainMenu(benchmark::State& state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ovenrush-start-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path roots = pattern;
    setenv("OVENRUSH_COMMON_DIR", (roots / "common").c_str(), 1);
    setenv("OVENRUSH_USER_DIR", (roots / "user").c_str(), 1);
    setenv("OVENRUSH_DATA_DIR", OVENRUSH_BINARY_DIR "/app/Data", 1);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto engine = std::make_unique<cRerode>(cNarrowString(OVENRUSH_BINARY_DIR "/app/Data"), nullptr);
        if (!engine->isStarted()) {
            state.SkipWithError("the engine did not start (no display?)");
            break;
        }
        getSettingsManager()->setBool(L"Graphics", L"show_logo", false);
        const auto engineUp = std::chrono::steady_clock::now();
        auto game = std::make_unique<cGame>(cNarrowString());
        game->setMainMenuFactory(
            [](cGame& owner, bool firstShow) { return std::make_unique<cMainMenu>(&owner, firstShow); });
        const auto gameUp = std::chrono::steady_clock::now();
        int frames = 0;
        // The frame that makes the menu updates and draws it as well.
        while (!game->getMainMenu() && frames < 100) {
            getLogicManager()->tick();
            ++frames;
        }
        const auto firstMenuFrame = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(firstMenuFrame - start).count());
        for (int i = 0; i < 60; ++i)
            getLogicManager()->tick();
        state.counters["frames_to_menu"] = frames;
        state.counters["engine_ms"] = std::chrono::duration<double, std::milli>(engineUp - start).count();
        state.counters["game_ms"] = std::chrono::duration<double, std::milli>(gameUp - engineUp).count();
        state.counters["menu_ms"] = std::chrono::duration<double, std::milli>(firstMenuFrame - gameUp).count();
        state.counters["resident_MB_in_menu"] = residentMegabytes();
        game.reset();
        engine.reset();
    }
    std::error_code ignored;
    std::filesystem::remove_all(roots, ignored);
}

} // namespace

BENCHMARK(StartToMainMenu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
