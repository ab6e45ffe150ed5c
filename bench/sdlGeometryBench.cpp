// The yardstick for the engine's frame: a plain SDL2 renderer drawing N blended
// 32 x 32 sprites per frame with SDL_RenderGeometry on the offscreen driver,
// each sprite the sample crate's pixels, placed as frameBench places its pictures.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct cSdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

// The crate: a dark frame three pixels wide around a lighter square.
std::vector<uint32_t> cratePixels()
{
    std::vector<uint32_t> pixels(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pixels[size_t(y * 32 + x)] = (x >= 3 && x < 29 && y >= 3 && y < 29) ? 0xFF8B5A2Bu : 0xFF4A2F16u;
    return pixels;
}

cSdl* sdl()
{
    static cSdl s = [] {
        cSdl made;
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return made;
        made.window = SDL_CreateWindow("sdl bench", 0, 0, 800, 600, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!made.window)
            return made;
        // The same GL driver as the engine's device.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        made.renderer = SDL_CreateRenderer(made.window, -1, SDL_RENDERER_ACCELERATED);
        if (!made.renderer)
            return made;
        made.texture = SDL_CreateTexture(made.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
        if (made.texture) {
            const std::vector<uint32_t> pixels = cratePixels();
            SDL_UpdateTexture(made.texture, nullptr, pixels.data(), 32 * 4);
            SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeNearest);
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(made.renderer, &info);
        std::fprintf(stderr, "SDL renderer: %s\n", info.name);
        return made;
    }();
    return s.texture ? &s : nullptr;
}

// One frame: clear, N sprites of one SDL_RenderGeometry call each, present,
// and one pixel read back so that the GL work finishes inside the timing.
void sdlGeometryFrame(benchmark::State& state)
{
    cSdl* s = sdl();
    if (!s) {
        state.SkipWithError("no SDL renderer here");
        return;
    }
    const auto count = int(state.range(0));
    const int indices[6] = {0, 2, 1, 1, 2, 3};
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(s->renderer, 0, 0, 0, 255);
        SDL_RenderClear(s->renderer);
        for (int i = 0; i < count; ++i) {
            const float x = float((i * 37) % 768), y = float((i * 53) % 568);
            const SDL_Vertex quad[4] = {
                {{x, y}, {255, 255, 255, 255}, {0, 0}},
                {{x + 32, y}, {255, 255, 255, 255}, {1, 0}},
                {{x, y + 32}, {255, 255, 255, 255}, {0, 1}},
                {{x + 32, y + 32}, {255, 255, 255, 255}, {1, 1}},
            };
            SDL_RenderGeometry(s->renderer, s->texture, quad, 4, indices, 6);
        }
        SDL_RenderPresent(s->renderer);
        SDL_RenderReadPixels(s->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
BENCHMARK(sdlGeometryFrame)->Arg(100)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
