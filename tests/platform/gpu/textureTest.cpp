#include "glCallCounter.h"
#include "gpuFixture.h"
#include "imageFiles.h"

#include "platform/gpu/cOverlayFont.h"

#include <GL/gl.h>
#include <algorithm>
#include <png.h>

namespace {

using namespace platform;

std::vector<uint8_t> pngOf(uint32_t w, uint32_t h, uint32_t argb)
{
    std::vector<uint32_t> pixels(size_t(w) * h, argb);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
}

using Textures = GpuTest;

TEST_F(Textures, ImageAndTextureSizesFromEachFormat)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        uint32_t imageW, imageH, textureW, textureH;
    };
    const Case cases[] = {
        {"PNG 300 x 200", pngOf(300, 200, 0xFF00FF00u), 300, 200, 512, 256},
        {"PNG already a power of two", pngOf(64, 32, 0xFF00FF00u), 64, 32, 64, 32},
        {"DDS 5 x 3", imagefiles::dds(5, 3, {0x40, "", 32, 0xFF0000, 0xFF00, 0xFF, 0}, std::vector<uint8_t>(60, 0x80)),
         5, 3, 8, 4},
        {"DDS DXT1 8 x 4", imagefiles::dds(8, 4, {0x4, "DXT1", 0, 0, 0, 0, 0}, std::vector<uint8_t>(16, 0)), 8, 4, 8,
         4},
        {"BMP 3 x 1", imagefiles::bmp(3, 1, 24, {{0, 0, 255, 0, 0, 255, 0, 0, 255}}), 3, 1, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageInfo info;
        auto texture = cTexture::fromMemory(c.file.data(), c.file.size(), &info);
        ASSERT_TRUE(texture);
        EXPECT_EQ(info.width, c.imageW);
        EXPECT_EQ(info.height, c.imageH);
        EXPECT_EQ(texture->width(), c.textureW);
        EXPECT_EQ(texture->height(), c.textureH);
    }
    ImageInfo info;
    const auto png = pngOf(300, 200, 0xFF00FF00u);
    auto texture = cTexture::fromMemory(png.data(), png.size(), &info);
    EXPECT_FLOAT_EQ(float(info.width) / float(texture->width()), 0.5859375f);
    EXPECT_FLOAT_EQ(float(info.height) / float(texture->height()), 0.78125f);

    const uint8_t junk[8] = {'n', 'o', 't', ' ', 'a', 'n', 'y', '!'};
    EXPECT_THROW(cTexture::fromMemory(junk, sizeof junk, &info), cGpuError);
}

TEST_F(Textures, ImageSitsTopLeftAndTheRestIsTransparent)
{
    // A 3 x 1 red image in a 4 x 1 texture, drawn over the whole target: the last quarter stays clear.
    const auto file = imagefiles::bmp(3, 1, 24, {{0, 0, 255, 0, 0, 255, 0, 0, 255}});
    auto texture = cTexture::fromMemory(file.data(), file.size(), nullptr);
    m_device->setTexture(0, texture.get());
    m_device->clear(clearTarget, 0xFF0000FFu, 1.0f);
    quad(0, 0, 64, 64, 0xFFFFFFFFu);
    EXPECT_TRUE(near(pixel(10, 10), 0xFFFF0000u));
    EXPECT_TRUE(near(pixel(56, 10), 0xFF0000FFu)) << "padding texels are transparent black";
}

std::vector<uint32_t> readBack(const cTexture& texture)
{
    std::vector<uint32_t> texels(size_t(texture.width()) * texture.height());
    glBindTexture(GL_TEXTURE_2D, texture.glName());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

TEST_F(Textures, PaddedPictureGoesUpWithoutAPaddedCopy)
{
    struct Case {
        uint32_t width, height;
    };
    const Case cases[] = {{300, 200}, {64, 33}, {5, 64}, {1000, 3}, {1, 1}, {1025, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The driver may hand the new texture memory an earlier one filled: the padding must
        // not show what that held.
        {
            Image full;
            full.width = nextPowerOfTwo(c.width);
            full.height = nextPowerOfTwo(c.height);
            full.pixels.assign(size_t(full.width) * full.height, 0xFFFFFFFFu);
            cTexture::fromImage(full);
        }
        Image image;
        image.width = c.width;
        image.height = c.height;
        image.pixels.resize(size_t(c.width) * c.height);
        for (size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = uint32_t(i * 2654435761u) | (i % 3 == 0 ? 0u : 0x80000000u);
        glcount::uploads().clear();
        const auto texture = cTexture::fromImage(image);
        ASSERT_EQ(texture->width(), nextPowerOfTwo(c.width));
        ASSERT_EQ(texture->height(), nextPowerOfTwo(c.height));

        const std::vector<uint32_t> texels = readBack(*texture);
        size_t wrong = 0;
        for (uint32_t y = 0; y < texture->height(); ++y)
            for (uint32_t x = 0; x < texture->width(); ++x) {
                const uint32_t expected =
                    x < c.width && y < c.height ? image.pixels[size_t(y) * c.width + x] : 0u; // transparent black
                wrong += texels[size_t(y) * texture->width() + x] != expected;
            }
        EXPECT_EQ(wrong, 0u) << "the picture at the top-left, transparent black around it";

        // Only the picture's own pixels and the padding's zeros go to the driver: nothing of the
        // texture's size was made in memory.
        const auto& uploads = glcount::uploads();
        ASSERT_FALSE(uploads.empty());
        uint64_t sent = 0;
        for (const glcount::Upload& upload : uploads) {
            if (upload.pixels == image.pixels.data()) {
                EXPECT_EQ(upload.width, int(c.width));
                EXPECT_EQ(upload.height, int(c.height));
            } else if (upload.whole) {
                EXPECT_EQ(upload.pixels, nullptr) << "the texture's storage is made empty";
            }
            sent += uint64_t(upload.width) * uint64_t(upload.height) * (upload.pixels != nullptr);
        }
        EXPECT_EQ(sent, uint64_t(texture->width()) * texture->height()) << "each texel sent once";
        EXPECT_EQ(std::count_if(uploads.begin(), uploads.end(),
                                [&](const glcount::Upload& upload) { return upload.pixels == image.pixels.data(); }),
                  1)
            << "the picture goes up from its own memory";
    }
}

TEST_F(Textures, OverlayFontDrawsWhiteTextInItsRectangle)
{
    cOverlayFont font(16, true);
    EXPECT_EQ(font.lineHeight(), 16u);
    m_device->clear(clearTarget, 0xFF000000u, 1.0f);
    font.drawText(*m_device, L"FPS: 60\nX:", 0, 0, int(size), int(size), 0xFFFFFFFFu);
    const auto pixels = m_device->readPixels(0, 0, size, size);
    auto litIn = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
        int lit = 0;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x) {
                const uint32_t p = pixels[size_t(y) * size + x];
                if ((p & 0xFF) > 0x80) {
                    ++lit;
                    EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF) << "white, not tinted";
                }
            }
        return lit;
    };
    EXPECT_GT(litIn(0, 0, 64, 16), 20) << "first line";
    EXPECT_GT(litIn(0, 16, 30, 32), 5) << "second line starts again at the left";
    EXPECT_EQ(litIn(30, 16, 64, 32), 0) << "the second line is short";
    EXPECT_EQ(litIn(0, 32, 64, 64), 0) << "nothing below the text";

    // The device's own states still hold after the font drew.
    quad(40, 40, 64, 64, 0xFF00FF00u);
    EXPECT_TRUE(near(pixel(50, 50), 0xFF00FF00u));
}

} // namespace
