// Cost of loading a level's textures on the sample data: the game interface
// and the world (groups 13 and 14) through the plain loading screen, one
// engine frame per file, on the offscreen device; and of switching between
// two levels that differ in their hint pictures and bought stations, where
// only the changed world textures load and the stale ones are unloaded.
#include "bench/benchEngine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Counts what reaches the resource manager.
class cCountingResources : public cResourceManager {
public:
    void load(const cNarrowString& name, int32_t group, std::unique_ptr<cPreparedFile> prepared = nullptr) override
    {
        if (group == cAssetRegistry::groupWorld && !isLoaded(name))
            ++worldLoads;
        cResourceManager::load(name, group, std::move(prepared));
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

using cEngine = cBenchEngine<cCountingResources>;

cEngine* engine()
{
    static std::unique_ptr<cEngine> e = []() -> std::unique_ptr<cEngine> {
        auto made = std::make_unique<cEngine>();
        if (!made->makeRoots("ovenrush-asset-bench"))
            return nullptr;
        try {
            made->startEngine("asset bench");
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
