// Cost of one frame of a running minigame on the offscreen device, on the
// sample data: the timed game's second level with its drawn panels, the belt
// full of ingredients (those that ride off its end cost their penalty and
// raise score texts), both tables and their pizzas. The clock moves 1/60 s a
// frame. The figure to read is the CPU time: the main thread's own.
#include "bench/benchEngine.h"
#include "minigame/cMgConveyor.h"
#include "minigame/cMgLoop.h"
#include "minigame/cMgPanel.h"
#include "minigame/cMgPanelUi.h"
#include "platform/clock/clock.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

double g_nowMs = 100000.0;

struct cEngine : cBenchEngine<> {
    std::unique_ptr<cMgLoop> scene;

    ~cEngine() override
    {
        scene.reset();
        platform::setMillisecondSource({});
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
    if (!e->makeRoots("ovenrush-minigame-bench"))
        return nullptr;
    platform::setMillisecondSource([] { return static_cast<uint32_t>(g_nowMs); });
    try {
        e->startEngine("minigame bench");
        e->resources->registerExtension("mgp", resourceDocument);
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
