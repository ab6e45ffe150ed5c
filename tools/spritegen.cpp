// Draws the sample sprites as PNG pictures: a crate (a still picture), an
// arrow (shows mirroring and turning) and a spinner of eight frames laid out
// 4 by 2 in one picture, each frame a disc of its own colour with a white dot
// that goes round, so a frame can be told by the colour at its centre.
#include "tools/pngFile.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct cCanvas {
    int width;
    int height;
    std::vector<uint8_t> rgba;

    cCanvas(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w * h * 4), 0) {}

    void set(int x, int y, uint32_t rgb) { tools::setPixel(rgba, width, height, x, y, rgb, 255); }
    void fillRect(int x0, int y0, int x1, int y1, uint32_t rgb)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                set(x, y, rgb);
    }
    void fillDisc(float cx, float cy, float radius, uint32_t rgb)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx;
                const float dy = static_cast<float>(y) + 0.5f - cy;
                if (dx * dx + dy * dy <= radius * radius)
                    set(x, y, rgb);
            }
    }
};

cCanvas crate()
{
    cCanvas c(32, 32);
    c.fillRect(0, 0, 32, 32, 0x4A2F16);
    c.fillRect(3, 3, 29, 29, 0x8B5A2B);
    return c;
}

cCanvas arrow()
{
    cCanvas c(64, 32);
    c.fillRect(4, 12, 40, 20, 0x2060E0);
    // The head points right: its height shrinks towards x = 60.
    for (int x = 40; x < 60; ++x) {
        const int half = (60 - x) * 14 / 20;
        c.fillRect(x, 16 - half, x + 1, 16 + half, 0xF0C020);
    }
    return c;
}

cCanvas spinner()
{
    static const uint32_t colors[8] = {0xE02020, 0xF08020, 0xF0E020, 0x20C040, 0x20D0D0, 0x2040E0, 0x8030C0, 0xE020A0};
    cCanvas c(256, 128);
    for (int frame = 0; frame < 8; ++frame) {
        const float cx = static_cast<float>(frame % 4 * 64 + 32);
        const float cy = static_cast<float>(frame / 4 * 64 + 32);
        c.fillDisc(cx, cy, 28.0f, colors[frame]);
        const float angle = static_cast<float>(frame) * 0.785398163f;
        c.fillDisc(cx + 20.0f * std::sin(angle), cy - 20.0f * std::cos(angle), 4.0f, 0xFFFFFF);
    }
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: spritegen DATA_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Sprites";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const struct {
        const char* name;
        cCanvas picture;
    } pictures[] = {{"crate.png", crate()}, {"arrow.png", arrow()}, {"spinner.png", spinner()}};
    for (const auto& p : pictures)
        if (!tools::writePngFile(folder / p.name, p.picture.rgba, p.picture.width, p.picture.height)) {
            std::cerr << "spritegen: cannot write " << (folder / p.name) << "\n";
            return 1;
        }
    return 0;
}
