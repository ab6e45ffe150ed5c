// Cost of one frame of textured quads drawn through the GPU device, by quad count and chunk size
// (quads sharing one texture and one draw call). Runs headless on the offscreen driver by default.
#include "platform/gpu/cDevice.h"
#include "platform/gpu/cTexture.h"
#include "platform/gpu/cVertexBuffer.h"
#include "platform/gpu/matrixMath.h"
#include "platform/window/cWindow.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace platform;

// Pixel size of the window, the back buffer and the projection; quad positions wrap inside it.
constexpr uint32_t screenWidth = 800, screenHeight = 600;
// Both buffers are sized for this many quads, so no quads argument may exceed it; at 4 vertices a
// quad the highest index is 16383, which fits the 16-bit indices written below.
constexpr uint32_t maxQuads = 4096;

// Eight 4-byte fields, 32 bytes a vertex, copied into the vertex buffer as raw bytes; both
// texture-coordinate pairs get the same values.
struct Vertex {
    float x, y, z;
    uint32_t color;
    float u0, v0, u1, v1;
};

struct Scene {
    std::unique_ptr<cWindow> window;
    std::unique_ptr<cDevice> device;
    std::unique_ptr<cVertexBuffer> vertices;
    std::unique_ptr<cIndexBuffer> indices;
    std::vector<std::unique_ptr<cTexture>> textures;
};

// Builds the shared window, device, buffers and textures on the first call and returns the same
// pointer on every later call; the pointer is null if the window or device could not be made, so
// each benchmark can skip.
Scene* scene()
{
    static std::unique_ptr<Scene> s = [] {
        auto made = std::make_unique<Scene>();
        try {
            made->window = std::make_unique<cWindow>("gpu bench", screenWidth, screenHeight);
            PresentParams params;
            params.width = screenWidth;
            params.height = screenHeight;
            made->device = std::make_unique<cDevice>(*made->window, params);
        } catch (const std::exception&) {
            // The static then holds an empty pointer, so later calls also return null and do not
            // retry.
            return std::unique_ptr<Scene>();
        }
        // 4096 quads x 4 vertices x 32 bytes = 524,288 bytes.
        made->vertices = std::make_unique<cVertexBuffer>(size_t(maxQuads) * 4 * sizeof(Vertex));
        made->indices = std::make_unique<cIndexBuffer>(size_t(maxQuads) * 6);
        for (uint32_t t = 0; t < 8; ++t) {
            // Each 32 x 32 texture is one opaque colour that changes with t; drawQuads cycles
            // through the eight of them.
            Image image{32, 32, std::vector<uint32_t>(32 * 32, 0xFF000000u | (t * 0x1F3D5Bu))};
            made->textures.push_back(cTexture::fromImage(image));
        }
        cDevice& d = *made->device;
        d.setLighting(false);
        d.setCullMode(CullMode::none);
        d.setAlphaBlend(true);
        d.setBlendFactors(BlendFactor::srcAlpha, BlendFactor::invSrcAlpha);
        d.setAlphaTest(true);
        d.setAlphaFunc(CompareFunc::greater);
        d.setDepthTest(false);
        d.setColorOp(0, TextureOp::modulate);
        d.setColorArgs(0, TextureArg::texture, TextureArg::diffuse);
        // Left 0, right 800, bottom 600, top 0, so vertex positions are screen pixels with y
        // growing downward.
        d.setTransform(TransformKind::projection,
                       matrixOrthoOffCenterLH(0, float(screenWidth), float(screenHeight), 0, -32752.0f, 15000.0f));
        d.setVertexFormat(vfSprite);
        return made;
    }();
    return s.get();
}

// One frame: fill the buffers through a discarding lock, draw chunk by chunk, wait for the result.
void drawQuads(benchmark::State& state)
{
    Scene* s = scene();
    if (!s) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const auto quads = uint32_t(state.range(0));
    const auto chunk = uint32_t(state.range(1));
    cDevice& d = *s->device;
    for (auto _ : state) {
        d.clear(clearTarget | clearDepth, 0xFF000000u, 0.62824595f);
        auto bytes = s->vertices->lock();
        auto idx = s->indices->lock();
        for (uint32_t q = 0; q < quads; ++q) {
            // Positions wrap across the screen: for q = 20, x = 740 % 800 = 740 and y = 1060 % 600
            // = 460.
            const float x = float((q * 37) % screenWidth), y = float((q * 53) % screenHeight);
            const Vertex v[4] = {{x, y, 0, 0xFFFFFFFFu, 0, 0, 0, 0},
                                 {x + 32, y, 0, 0xFFFFFFFFu, 1, 0, 1, 0},
                                 {x, y + 32, 0, 0xFFFFFFFFu, 0, 1, 0, 1},
                                 {x + 32, y + 32, 0, 0xFFFFFFFFu, 1, 1, 1, 1}};
            std::memcpy(bytes.data() + size_t(q) * sizeof v, v, sizeof v);
            // Quad q uses vertices 4q to 4q+3; for q = 2 the triangles are (8, 10, 9) and (9, 10,
            // 11).
            const auto base = uint16_t(q * 4);
            const uint16_t list[6] = {base,
                                      uint16_t(base + 2),
                                      uint16_t(base + 1),
                                      uint16_t(base + 1),
                                      uint16_t(base + 2),
                                      uint16_t(base + 3)};
            std::memcpy(idx.data() + size_t(q) * 6, list, sizeof list);
        }
        // Both buffers are unlocked before any draw reads them.
        s->indices->unlock();
        s->vertices->unlock();
        d.setStreamSource(s->vertices.get(), sizeof(Vertex));
        d.setIndices(s->indices.get(), 0);
        // Each chunk takes the next of the eight textures and one draw call; 1024 quads in chunks
        // of 16 make 64 draws, and min trims a short last chunk.
        for (uint32_t first = 0, n = 0; first < quads; first += chunk, ++n) {
            const uint32_t count = std::min(chunk, quads - first);
            d.setTexture(0, s->textures[n % s->textures.size()].get());
            // A chunk's vertices start at first * 4 and its indices at first * 6; count quads make
            // count * 2 triangles.
            d.drawIndexed(PrimitiveType::triangleList, first * 4, count * 4, first * 6, count * 2);
        }
        benchmark::DoNotOptimize(d.readPixels(0, 0, 1, 1));
    }
    // Items are quads, so the report shows quads per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * quads);
}

BENCHMARK(drawQuads)
    ->ArgsProduct({{256, 1024, 4096}, {1, 16, 256}})
    ->ArgNames({"quads", "chunk"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);

} // namespace

int main(int argc, char** argv)
{
    // Overwrite flag 0 keeps a driver already chosen in the environment; it must be set before
    // scene() makes the window inside the first benchmark.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
