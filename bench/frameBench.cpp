// Cost of the engine's whole frame (timer, input, updates, the draw pass over
// the draw set, batching, end of frame) with N shown 32 x 32 pictures of one
// texture on the offscreen device (sdlGeometryBench draws the same pixels with
// a plain SDL renderer), of the draw pass alone, and of keeping the draw set
// ordered while depths change.
#include "engine/core/resourceKinds.h"
#include "engine/graphics/cGraphics.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/cLogicManager.h"
#include "engine/storage/cFileManager.h"
#include "engine/timer/cTimer.h"
#include "platform/gpu/cDevice.h"
#include "platform/window/cWindow.h"
#include "ui/cPicture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int maxPictures = 10000;

// Stands aside on request, so that a tick times the draw pass without the drawing.
class cBenchGraphics : public cGraphics {
public:
    using cGraphics::cGraphics;
    void beginFrame() override
    {
        if (!passOnly)
            cGraphics::beginFrame();
    }
    void endFrame() override
    {
        if (!passOnly)
            cGraphics::endFrame();
    }
    void drawItem(const cDrawRecord& record) override
    {
        if (!passOnly)
            cGraphics::drawItem(record);
    }
    bool passOnly = false;
};

struct cEngine {
    std::filesystem::path roots;
    std::unique_ptr<cFileManager> files;
    std::unique_ptr<cResourceManager> resources;
    std::unique_ptr<platform::cWindow> window;
    std::unique_ptr<cBenchGraphics> graphics;
    std::unique_ptr<cTimer> timer;
    std::unique_ptr<cLogicManager> logic;
    std::vector<std::unique_ptr<cPicture>> pictures;

    ~cEngine()
    {
        pictures.clear();
        logic.reset();
        timer.reset();
        graphics.reset();
        window.reset();
        resources.reset();
        files.reset();
        std::error_code ignored;
        std::filesystem::remove_all(roots, ignored);
    }
};

// The sample data folder with 10,000 crates spread over an 800 x 600 screen.
cEngine* engine()
{
    static std::unique_ptr<cEngine> e = []() -> std::unique_ptr<cEngine> {
        auto made = std::make_unique<cEngine>();
        std::string pattern = (std::filesystem::temp_directory_path() / "ovenrush-frame-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return nullptr;
        made->roots = pattern;
        setenv("OVENRUSH_COMMON_DIR", (made->roots / "common").c_str(), 1);
        setenv("OVENRUSH_USER_DIR", (made->roots / "user").c_str(), 1);
        setenv("OVENRUSH_DATA_DIR", OVENRUSH_BINARY_DIR "/app/Data", 1);
        try {
            made->files = std::make_unique<cFileManager>("Data", "qrf");
            made->resources = std::make_unique<cResourceManager>();
            registerResourceKinds(*made->resources);
            made->window = std::make_unique<platform::cWindow>("frame bench", 800, 600);
            made->graphics = std::make_unique<cBenchGraphics>(made->window.get());
            made->timer = std::make_unique<cTimer>();
            made->logic = std::make_unique<cLogicManager>();
            made->resources->load("Sprites/crate.png", 1);
            for (int i = 0; i < maxPictures; ++i) {
                auto picture = std::make_unique<cPicture>();
                picture->setTexture(0, "sprites/crate.png");
                picture->setPosition(cPoint(float((i * 37) % 768), float((i * 53) % 568)));
                picture->setDepth(float(i % 100));
                picture->show();
                made->pictures.push_back(std::move(picture));
            }
        } catch (...) {
            std::fprintf(stderr, "the engine could not start here\n");
            return nullptr;
        }
        return made;
    }();
    return e.get();
}

// Shows the first count pictures and hides the others.
void showPictures(cEngine& e, size_t count)
{
    for (size_t i = 0; i < e.pictures.size(); ++i)
        i < count ? e.pictures[i]->show() : e.pictures[i]->hide();
}

// The whole frame with N pictures.
void frameTick(benchmark::State& state)
{
    cEngine* e = engine();
    if (!e) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    showPictures(*e, size_t(state.range(0)));
    for (auto _ : state) {
        e->logic->tick();
        // The GL threads finish the frame inside the timing: this is the whole frame.
        benchmark::DoNotOptimize(e->graphics->readPicture(0, 0, 1, 1));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(frameTick)->Arg(100)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The frame without the drawing: the draw pass's walk and each picture's
// refresh and record, with the graphics manager taking nothing.
void drawPass(benchmark::State& state)
{
    cEngine* e = engine();
    if (!e) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    showPictures(*e, size_t(state.range(0)));
    e->graphics->passOnly = true;
    for (auto _ : state)
        e->logic->tick();
    e->graphics->passOnly = false;
    state.counters["per_picture"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(drawPass)->Arg(100)->Arg(1000)->Arg(10000);

// Depth changes of listed pictures: each one leaves the draw set and enters
// it again at its new place.
void depthChanges(benchmark::State& state)
{
    cEngine* e = engine();
    if (!e) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    showPictures(*e, 2000);
    const auto changes = size_t(state.range(0));
    // A depth sequence whose period (10,007) shares no factor with the sizes,
    // so no change ever repeats a picture's current depth.
    uint32_t step = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < changes; ++i) {
            step = (step + 7919) % 10007;
            e->pictures[(i * 97) % 2000]->setDepth(float(step) / 100.0f);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(changes));
}
BENCHMARK(depthChanges)->Arg(10)->Arg(100)->Arg(2000);

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("OVENRUSH_UNLIMITED_FPS", "1", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
