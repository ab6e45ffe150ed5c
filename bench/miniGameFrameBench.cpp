// Cost of one frame of a running minigame on the offscreen device, on the
// sample data: the timed game's second level with its drawn panels, the belt
// full of ingredients (those that ride off its end cost their penalty and
// raise score texts), both tables and their pizzas. The clock moves 1/60 s a
// frame. The figure to read is the CPU time: the main thread's own.
#include "engine/core/cFileManager.h"
#include "engine/core/cLogicManager.h"
#include "engine/core/cResourceManager.h"
#include "engine/core/cSettingsManager.h"
#include "engine/core/cTimer.h"
#include "engine/devices/cGraphics.h"
#include "engine/devices/deviceResources.h"
#include "game/cAssetRegistry.h"
#include "game/cPlayerProfile.h"
#include "minigame/cMgConveyor.h"
#include "minigame/cMgLoop.h"
#include "minigame/cMgPanel.h"
#include "minigame/cMgPanelUi.h"
#include "platform/clock/clock.h"
#include "platform/window/cWindow.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

double g_nowMs = 100000.0;

struct cEngine {
    std::filesystem::path roots;
    std::unique_ptr<cFileManager> files;
    std::unique_ptr<cResourceManager> resources;
    std::unique_ptr<cSettingsManager> settings;
    std::unique_ptr<platform::cWindow> window;
    std::unique_ptr<cGraphics> graphics;
    std::unique_ptr<cTimer> timer;
    std::unique_ptr<cLogicManager> logic;
    std::unique_ptr<cPlayerProfile> profile;
    std::unique_ptr<cAssetRegistry> registry;
    std::unique_ptr<cMgLoop> scene;

    ~cEngine()
    {
        scene.reset();
        registry.reset();
        profile.reset();
        logic.reset();
        timer.reset();
        graphics.reset();
        window.reset();
        settings.reset();
        resources.reset();
        files.reset();
        platform::setMillisecondSource({});
        std::error_code ignored;
        std::filesystem::remove_all(roots, ignored);
    }
    void frame()
    {
        g_nowMs += 1000.0 / 60.0;
        logic->tick();
    }
};

std::unique_ptr<cEngine> start()
{
    auto e = std::make_unique<cEngine>();
    std::string pattern = (std::filesystem::temp_directory_path() / "ovenrush-minigame-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return nullptr;
    e->roots = pattern;
    setenv("OVENRUSH_COMMON_DIR", (e->roots / "common").c_str(), 1);
    setenv("OVENRUSH_USER_DIR", (e->roots / "user").c_str(), 1);
    setenv("OVENRUSH_DATA_DIR", OVENRUSH_BINARY_DIR "/app/Data", 1);
    platform::setMillisecondSource([] { return static_cast<uint32_t>(g_nowMs); });
    try {
        e->files = std::make_unique<cFileManager>("Data", "qrf");
        e->resources = std::make_unique<cResourceManager>();
        registerDeviceResources(*e->resources);
        e->resources->registerExtension("orp", resourceDocument);
        e->resources->registerExtension("mgp", resourceDocument);
        e->settings = std::make_unique<cSettingsManager>();
        e->window = std::make_unique<platform::cWindow>("minigame bench", 800, 600);
        e->graphics = std::make_unique<cGraphics>(e->window.get());
        e->timer = std::make_unique<cTimer>();
        e->logic = std::make_unique<cLogicManager>();
        e->profile = std::make_unique<cPlayerProfile>(false, cNarrowString());
        e->registry = std::make_unique<cAssetRegistry>();
        e->registry->loadCommon();
        e->registry->loadMiniGame();
        e->scene = std::make_unique<cMgLoop>(cMgLoop::modeTimed, 2, nullptr);
    } catch (const std::string& error) {
        std::fprintf(stderr, "the minigame could not start here: %s\n", error.c_str());
        return nullptr;
    } catch (...) {
        std::fprintf(stderr, "the minigame could not start here\n");
        return nullptr;
    }
    return e;
}

void miniGameFrame(benchmark::State& state)
{
    const std::unique_ptr<cEngine> e = start();
    if (!e) {
        state.SkipWithError("no OpenGL context or sample data");
        return;
    }
    cMgLoop& scene = *e->scene;
    auto& ui = static_cast<cMgPanelUi&>(scene.getUi());
    // The start panel is closed as its button would, once it rests.
    for (int i = 0; i < 600 && !(!scene.isPaused() && scene.isActive()); ++i) {
        cMgPanel* start = ui.getPanel(cMgSceneUi::panelStart);
        if (start->isVisible() && start->getStep() == nullptr && !start->isClosePending())
            start->requestClose(true);
        e->frame();
    }
    // Twelve seconds of play fill the belt.
    for (int i = 0; i < 720; ++i)
        e->frame();
    size_t most = 0;
    for (auto _ : state) {
        if (scene.getTimeLeft() < 20.0f)
            scene.addTime(30);
        e->frame();
        most = std::max(most, scene.getConveyor().itemCount());
    }
    state.counters["belt items"] = static_cast<double>(most);
    state.counters["drawn"] = static_cast<double>(cLogicManager::drawSet().size());
    state.counters["playing"] = !scene.isPaused() && !scene.isTimeUp();
}
BENCHMARK(miniGameFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
