// Cost of loading a level's textures on the sample data: the game interface
// and the world (groups 13 and 14) through the plain loading screen, one
// engine frame per file, on the offscreen device; and of switching between
// two levels that differ in their hint pictures and bought stations, where
// only the changed world textures load and the stale ones are unloaded.
#include "engine/core/cFileManager.h"
#include "engine/core/cLogicManager.h"
#include "engine/core/cResourceManager.h"
#include "engine/core/cSettingsManager.h"
#include "engine/core/cTimer.h"
#include "engine/devices/cGraphics.h"
#include "engine/devices/deviceResources.h"
#include "game/cAssetRegistry.h"
#include "game/cPlayerProfile.h"
#include "platform/window/cWindow.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Counts what reaches the resource manager.
class cCountingResources : public cResourceManager {
public:
    void load(const cNarrowString& name, int32_t group) override
    {
        if (group == cAssetRegistry::groupWorld && !isLoaded(name))
            ++worldLoads;
        cResourceManager::load(name, group);
    }
    void unloadByName(const cNarrowString& name) override
    {
        // The loading screen's own two textures are not the world's.
        if (isLoaded(name) && name.str().rfind("Game/", 0) == 0)
            ++unloads;
        cResourceManager::unloadByName(name);
    }
    int64_t worldLoads = 0;
    int64_t unloads = 0;
};

struct cEngine {
    std::filesystem::path roots;
    std::unique_ptr<cFileManager> files;
    std::unique_ptr<cCountingResources> resources;
    std::unique_ptr<cSettingsManager> settings;
    std::unique_ptr<platform::cWindow> window;
    std::unique_ptr<cGraphics> graphics;
    std::unique_ptr<cTimer> timer;
    std::unique_ptr<cLogicManager> logic;
    std::unique_ptr<cPlayerProfile> profile;
    std::unique_ptr<cAssetRegistry> registry;

    ~cEngine()
    {
        registry.reset();
        profile.reset();
        logic.reset();
        timer.reset();
        graphics.reset();
        window.reset();
        settings.reset();
        resources.reset();
        files.reset();
        std::error_code ignored;
        std::filesystem::remove_all(roots, ignored);
    }
};

cEngine* engine()
{
    static std::unique_ptr<cEngine> e = []() -> std::unique_ptr<cEngine> {
        auto made = std::make_unique<cEngine>();
        std::string pattern = (std::filesystem::temp_directory_path() / "ovenrush-asset-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return nullptr;
        made->roots = pattern;
        setenv("OVENRUSH_COMMON_DIR", (made->roots / "common").c_str(), 1);
        setenv("OVENRUSH_USER_DIR", (made->roots / "user").c_str(), 1);
        setenv("OVENRUSH_DATA_DIR", OVENRUSH_BINARY_DIR "/app/Data", 1);
        try {
            made->files = std::make_unique<cFileManager>("Data", "qrf");
            made->resources = std::make_unique<cCountingResources>();
            registerDeviceResources(*made->resources);
            made->resources->registerExtension("orp", resourceDocument);
            made->settings = std::make_unique<cSettingsManager>();
            made->window = std::make_unique<platform::cWindow>("asset bench", 800, 600);
            made->graphics = std::make_unique<cGraphics>(made->window.get());
            made->timer = std::make_unique<cTimer>();
            made->logic = std::make_unique<cLogicManager>();
            made->profile = std::make_unique<cPlayerProfile>(false, cNarrowString());
            made->registry = std::make_unique<cAssetRegistry>();
        } catch (...) {
            std::fprintf(stderr, "the engine could not start here\n");
            return nullptr;
        }
        return made;
    }();
    return e.get();
}

// The first level of the first world from nothing loaded.
void loadLevelWorld(benchmark::State& state)
{
    cEngine* e = engine();
    if (!e) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    e->profile->locateLevel(1);
    for (auto _ : state) {
        state.PauseTiming();
        e->registry->releaseGame();
        state.ResumeTiming();
        e->registry->loadGameInterface(e->profile->getWorldSet());
    }
    e->registry->releaseGame();
}
BENCHMARK(loadLevelWorld)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Level 1 with the basic restaurant and level 2 with two bought upgrades,
// one after the other, as the level switch does it (groups 13 and 14 stay).
void switchLevels(benchmark::State& state)
{
    cEngine* e = engine();
    if (!e) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    e->profile->locateLevel(1);
    e->registry->loadGameInterface(1);
    e->resources->worldLoads = 0;
    e->resources->unloads = 0;
    bool second = false;
    for (auto _ : state) {
        second = !second;
        state.PauseTiming();
        e->profile->locateLevel(second ? 2 : 1);
        e->profile->setUpgrade<cPlayerProfile::coffeeStationLevel>(second ? 3 : 1);
        e->profile->setUpgrade<cPlayerProfile::ovenLevel>(second ? 3 : 1);
        state.ResumeTiming();
        e->registry->loadGameInterface(1);
    }
    state.counters["world_loads_per_switch"] =
        benchmark::Counter(double(e->resources->worldLoads) / double(state.iterations()));
    state.counters["world_unloads_per_switch"] =
        benchmark::Counter(double(e->resources->unloads) / double(state.iterations()));
    e->registry->releaseGame();
}
BENCHMARK(switchLevels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
