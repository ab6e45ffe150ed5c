// Cost of the graphics manager's batching: drawItem for one-cell and grid
// sprites, and one whole frame of 2,000 sprites of one texture on the offscreen device.
#include "engine/core/resourceKinds.h"
#include "engine/graphics/cGraphics.h"
#include "engine/graphics/cTextureResource.h"
#include "engine/records/cRenderBlock.h"
#include "engine/resources/cResourceManager.h"
#include "engine/storage/cFileManager.h"
#include "platform/gpu/cDevice.h"
#include "platform/window/cWindow.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// Appends v least significant byte first: 0x01020304 becomes 04 03 02 01.
void put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(v >> (8 * i)));
}

// A 32 x 32 uncompressed DDS texture.
std::string ddsFile()
{
    // The four-character magic, then 31 header words (seven given, eleven zero, thirteen format),
    // 128 bytes in all, then 1024 pixels of one colour, 4096 bytes.
    std::string out = "DDS ";
    const uint32_t header[] = {124, 0x1007, 32, 32, 0, 0, 1};
    for (uint32_t v : header)
        put32(out, v);
    for (int i = 0; i < 11; ++i)
        put32(out, 0);
    const uint32_t format[] = {32, 0x41, 0, 32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u, 0x1000, 0, 0, 0, 0};
    for (uint32_t v : format)
        put32(out, v);
    for (int i = 0; i < 32 * 32; ++i)
        put32(out, 0xFFC08040u);
    return out;
}

// Owns everything the two graphics benchmarks share, kept in a temporary folder that the
// destructor deletes.
struct cEngine {
    std::filesystem::path folder;
    std::unique_ptr<cFileManager> files;
    std::unique_ptr<cResourceManager> resources;
    std::unique_ptr<platform::cWindow> window;
    std::unique_ptr<cGraphics> graphics;
    // Comes from resources->getTexture and is never deleted here.
    cTextureResource* texture = nullptr;

    ~cEngine()
    {
        // The resets run in the destructor body, so every user of the folder is gone before
        // remove_all; the error code keeps a failed delete from throwing.
        graphics.reset();
        window.reset();
        resources.reset();
        files.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// Built once, on first use, and shared by both benchmarks; null if the folder, files, window,
// graphics or texture could not be made.
cEngine* engine()
{
    static std::unique_ptr<cEngine> e = []() -> std::unique_ptr<cEngine> {
        auto made = std::make_unique<cEngine>();
        // The data folder and both roots in a temporary folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "ovenrush-bench-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so pattern then holds the created folder's path.
        if (!mkdtemp(pattern.data()))
            return nullptr;
        made->folder = pattern;
        setenv("OVENRUSH_COMMON_DIR", (made->folder / "common").c_str(), 1);
        setenv("OVENRUSH_USER_DIR", (made->folder / "user").c_str(), 1);
        std::filesystem::create_directories(made->folder / "data");
        std::ofstream(made->folder / "data/sprite.dds", std::ios::binary) << ddsFile();
        std::filesystem::create_directories(made->folder / "data/config");
        // A UTF-16 little-endian byte-order mark, then each ASCII character followed by a zero
        // byte.
        std::string ini = "\xFF\xFE";
        for (char c : std::string("[Game]\r\napp_folder=bench\r\n"))
            ini += std::string{c, '\0'};
        std::ofstream(made->folder / "data/config/config.ini", std::ios::binary) << ini;
        // A throw here ends in a null return, which destroys made and, with it, the folder already
        // written.
        try {
            made->files = std::make_unique<cFileManager>(cNarrowString((made->folder / "data").string()), "qrf");
            made->resources = std::make_unique<cResourceManager>();
            registerResourceKinds(*made->resources);
            made->window = std::make_unique<platform::cWindow>("graphics bench", 800, 600);
            made->graphics = std::make_unique<cGraphics>(made->window.get());
            made->resources->load("sprite.dds", 1);
            made->texture = made->resources->getTexture("sprite.dds");
        } catch (const char* text) {
            std::fprintf(stderr, "%s\n", text);
            return nullptr;
        } catch (const std::string& text) {
            std::fprintf(stderr, "%s\n", text.c_str());
            return nullptr;
        } catch (const cNarrowString& text) {
            std::fprintf(stderr, "%s\n", text.c_str());
            return nullptr;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return nullptr;
        }
        return made;
    }();
    return e.get();
}

// Builds count quads of 32 x 32: local corners 0 to 32, white on top and grey below, moved by the
// transform's third row; depthKey cycles 0 to 99.
std::vector<cRenderBlock> sprites(uint32_t count, uint32_t cells)
{
    std::vector<cRenderBlock> blocks(count);
    for (uint32_t i = 0; i < count; ++i) {
        cRenderBlock& b = blocks[i];
        // 768 and 568 are the screen less 32, so each quad stays on the 800 x 600 screen: i = 21
        // gives x = 777 % 768 = 9 and y = 1113 % 568 = 545.
        const float x = float((i * 37) % 768), y = float((i * 53) % 568);
        b.vertices[0] = {0, 0, 0xFFFFFFFFu};
        b.vertices[1] = {32, 0, 0xFFFFFFFFu};
        b.vertices[2] = {0, 32, 0xFF808080u};
        b.vertices[3] = {32, 32, 0xFF808080u};
        b.transform[2][0] = x;
        b.transform[2][1] = y;
        b.texCoords[0] = {0, 0, 1, 1};
        b.m_multiplier = cells;
        b.depthKey = int32_t(i % 100);
    }
    return blocks;
}

// drawItem alone: each timed run submits a batch into an open frame; the
// frame's end and the next begin are left out of the timing.
void drawItem(benchmark::State& state)
{
    cEngine* e = engine();
    if (!e) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const auto cells = uint32_t(state.range(0));
    const uint32_t batch = cells == 1 ? 2000 : 50;
    const std::vector<cRenderBlock> blocks = sprites(batch, cells);
    // The records point into blocks, which is const and never resized, so the pointers stay valid
    // for the whole run.
    std::vector<cDrawRecord> records(batch);
    for (uint32_t i = 0; i < batch; ++i) {
        records[i].block = &blocks[i];
        records[i].textures[0] = e->texture;
    }
    cGraphics& g = *e->graphics;
    // Opens the frame that the first timed run submits into; each later run closes it and opens
    // the next while timing is paused.
    g.beginFrame();
    for (auto _ : state) {
        state.PauseTiming();
        g.endFrame();
        // Let the GL threads finish the frame, so they do not share the timing.
        benchmark::DoNotOptimize(g.readPicture(0, 0, 1, 1));
        g.beginFrame();
        state.ResumeTiming();
        for (const cDrawRecord& r : records)
            g.drawItem(r);
    }
    // Closes the frame the last run left open.
    g.endFrame();
    // Seconds per sprite, shown with an SI prefix (n for nanoseconds).
    state.counters["per_sprite"] =
        benchmark::Counter(double(batch), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // per_sprite is batch times iterations over the time, inverted: 2000 sprites in a 1 ms run
    // show 500n; here the items are sprites, so this gives sprites per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * batch);
}
// Wall-clock timing, so time spent waiting on other threads counts.
BENCHMARK(drawItem)->Arg(1)->Arg(4)->Arg(16)->ArgName("cells")->UseRealTime();

// One whole frame: begin (presenting the previous one), 2,000 sprites of one texture, end.
void frameOf2000Sprites(benchmark::State& state)
{
    cEngine* e = engine();
    if (!e) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    // Built once, outside the timing; only the records are made per sprite inside it.
    const std::vector<cRenderBlock> blocks = sprites(2000, 1);
    cGraphics& g = *e->graphics;
    for (auto _ : state) {
        g.beginFrame();
        for (const cRenderBlock& b : blocks) {
            cDrawRecord r;
            r.block = &b;
            r.textures[0] = e->texture;
            g.drawItem(r);
        }
        g.endFrame();
        // Inside the timing here, so each frame's cost includes waiting for it to finish.
        benchmark::DoNotOptimize(g.readPicture(0, 0, 1, 1));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 2000);
}
BENCHMARK(frameOf2000Sprites)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv)
{
    // Both are set only if absent, before any benchmark builds the engine; the data folders'
    // variables are set later, in engine().
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("OVENRUSH_UNLIMITED_FPS", "1", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
