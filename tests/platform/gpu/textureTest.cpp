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
        uint32_t imageW, imageH, textureW, textureH, storedW, storedH;
    };
    // Stored: the picture and a transparent texel past each side that was grown.
    const Case cases[] = {
        {"PNG 300 x 200", pngOf(300, 200, 0xFF00FF00u), 300, 200, 512, 256, 301, 201},
        {"PNG already a power of two", pngOf(64, 32, 0xFF00FF00u), 64, 32, 64, 32, 64, 32},
        {"DDS 5 x 3", imagefiles::dds(5, 3, {0x40, "", 32, 0xFF0000, 0xFF00, 0xFF, 0}, std::vector<uint8_t>(60, 0x80)),
         5, 3, 8, 4, 6, 4},
        {"DDS DXT1 8 x 4", imagefiles::dds(8, 4, {0x4, "DXT1", 0, 0, 0, 0, 0}, std::vector<uint8_t>(16, 0)), 8, 4, 8, 4,
         8, 4},
        {"BMP 3 x 1", imagefiles::bmp(3, 1, 24, {{0, 0, 255, 0, 0, 255, 0, 0, 255}}), 3, 1, 4, 1, 4, 1},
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
        EXPECT_EQ(texture->storedWidth(), c.storedW);
        EXPECT_EQ(texture->storedHeight(), c.storedH);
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
    std::vector<uint32_t> texels(size_t(texture.storedWidth()) * texture.storedHeight());
    cDevice::current()->glState().bindTexture(texture.glName());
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
            image.pixels[i] = uint32_t((i + 1) * 2654435761u) | (i % 3 == 0 ? 0u : 0x80000000u);
        glcount::uploads().clear();
        const auto texture = cTexture::fromImage(image);
        ASSERT_EQ(texture->width(), nextPowerOfTwo(c.width));
        ASSERT_EQ(texture->height(), nextPowerOfTwo(c.height));

        ASSERT_EQ(texture->storedWidth(), c.width == texture->width() ? c.width : c.width + 1);
        ASSERT_EQ(texture->storedHeight(), c.height == texture->height() ? c.height : c.height + 1);

        const std::vector<uint32_t> texels = readBack(*texture);
        size_t wrong = 0;
        for (uint32_t y = 0; y < texture->storedHeight(); ++y)
            for (uint32_t x = 0; x < texture->storedWidth(); ++x) {
                const uint32_t expected =
                    x < c.width && y < c.height ? image.pixels[size_t(y) * c.width + x] : 0u; // transparent black
                wrong += texels[size_t(y) * texture->storedWidth() + x] != expected;
            }
        EXPECT_EQ(wrong, 0u) << "the picture at the top-left, transparent black around it";

        // Only the picture's own pixels and its edge's zeros go to the driver: nothing of the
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
        EXPECT_EQ(sent, uint64_t(texture->storedWidth()) * texture->storedHeight()) << "each texel sent once";
        EXPECT_EQ(std::count_if(uploads.begin(), uploads.end(),
                                [&](const glcount::Upload& upload) { return upload.pixels == image.pixels.data(); }),
                  1)
            << "the picture goes up from its own memory";
    }
}

class PaddedTextures : public GpuTest {
protected:
    // Stretches texture coordinates u0..u1, v0..v1 over the whole target.
    void drawSpan(const cTexture& texture, float u0, float v0, float u1, float v1)
    {
        m_device->setTexture(0, &texture);
        m_device->clear(clearTarget, 0xFF204060u, 1.0f);
        texturedQuad(0, 0, float(size), float(size), 0xFFFFFFFFu, 0.0f, u0, v0, u1, v1);
    }

    // The picture and the same picture in a power-of-two texture padded by hand.
    // blank: the picture is transparent black all over.
    void makePair(uint32_t width, uint32_t height, bool blank = false)
    {
        Image picture{width, height, {}};
        picture.pixels.resize(size_t(width) * height);
        for (size_t i = 0; i < picture.pixels.size() && !blank; ++i)
            picture.pixels[i] = uint32_t(i * 2654435761u) | (i % 4 == 0 ? 0u : i % 4 == 1 ? 0x80000000u : 0xFF000000u);
        Image padded{nextPowerOfTwo(width), nextPowerOfTwo(height), {}};
        padded.pixels.assign(size_t(padded.width) * padded.height, 0u);
        for (uint32_t y = 0; y < height; ++y)
            std::copy_n(&picture.pixels[size_t(y) * width], width, &padded.pixels[size_t(y) * padded.width]);
        m_stored = cTexture::fromImage(picture);
        m_powerOfTwo = cTexture::fromImage(padded);
        ASSERT_EQ(m_powerOfTwo->storedWidth(), padded.width);
        ASSERT_EQ(m_powerOfTwo->storedHeight(), padded.height);
        ASSERT_EQ(m_stored->width(), padded.width);
        ASSERT_EQ(m_stored->height(), padded.height);
    }

    // Both drawn over the same span: the largest difference of a channel, and where.
    int compareSpans(float u0, float v0, float u1, float v1, std::string& where)
    {
        drawSpan(*m_powerOfTwo, u0, v0, u1, v1);
        const std::vector<uint32_t> expected = m_device->readPixels(0, 0, size, size);
        drawSpan(*m_stored, u0, v0, u1, v1);
        const std::vector<uint32_t> actual = m_device->readPixels(0, 0, size, size);
        int most = 0;
        for (size_t i = 0; i < actual.size() && i < expected.size(); ++i)
            for (int c = 0; c < 32; c += 8) {
                const int d = std::abs(int((actual[i] >> c) & 255) - int((expected[i] >> c) & 255));
                if (d > most) {
                    most = d;
                    where = "(" + std::to_string(i % size) + ", " + std::to_string(i / size) + ")";
                }
            }
        return actual.size() == expected.size() ? most : 256;
    }

    // From before a side's start to well into the padding past it (the half of the padding next
    // to the picture on either side, which is all a repeat ever showed of it), a quarter texel
    // off any texel's edge: the point filter picks what it picked.
    static void spanOf(uint32_t side, float& from, float& to)
    {
        const float p = float(nextPowerOfTwo(side));
        const float pad = p - float(side);
        from = (pad > 0 ? -pad / 2 + 0.25f : -0.25f * p) / p;
        to = (pad > 0 ? float(side) + pad / 2 + 0.25f : 1.25f * p) / p;
    }

    std::unique_ptr<cTexture> m_stored, m_powerOfTwo;
};

TEST_F(PaddedTextures, PictureStoredAtItsSizeDrawsAsItsPowerOfTwoTexture)
{
    // Each picture stretched or shrunk over the target (spanOf).
    struct Size {
        uint32_t width, height;
    };
    const Size sizes[] = {{5, 5}, {37, 21}, {100, 3}, {37, 32}};
    const TextureFilter filters[] = {TextureFilter::point, TextureFilter::linear};
    const TextureAddress addresses[] = {TextureAddress::wrap, TextureAddress::clamp};
    for (const Size& s : sizes) {
        makePair(s.width, s.height);
        float u0, u1, v0, v1;
        spanOf(s.width, u0, u1);
        spanOf(s.height, v0, v1);
        for (TextureFilter filter : filters)
            for (TextureAddress address : addresses) {
                SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height) +
                             (filter == TextureFilter::linear ? ", linear" : ", point") +
                             (address == TextureAddress::wrap ? ", wrap" : ", clamp"));
                m_device->setFilter(0, filter, filter);
                m_device->setAddress(0, address, address);
                std::string where;
                // The linear filter's weights are rounded apart from the power-of-two texture's
                // by the driver: a level or two, never more.
                EXPECT_LE(compareSpans(u0, v0, u1, v1, where), filter == TextureFilter::point ? 0 : 2) << where;
            }
    }
}

TEST_F(PaddedTextures, PictureDrawnHalfAPixelOffPicksTheTexelsItPicked)
{
    // Drawn 1:1 with its corner half a pixel off, every pixel's centre lies on a texel's edge: a
    // title centred on an odd width. The point filter picks the same texels, no column doubled.
    makePair(100, 40);
    m_device->setFilter(0, TextureFilter::point, TextureFilter::point);
    for (TextureAddress address : {TextureAddress::wrap, TextureAddress::clamp}) {
        SCOPED_TRACE(address == TextureAddress::wrap ? "wrap" : "clamp");
        m_device->setAddress(0, address, address);
        std::string where;
        EXPECT_EQ(compareSpans(-0.5f / 128, -0.5f / 64, 63.5f / 128, 63.5f / 64, where), 0) << where;
        EXPECT_EQ(compareSpans(20.5f / 128, 10.5f / 64, 84.5f / 128, 74.5f / 64 - 0.25f, where), 0) << where;
    }
}

TEST_F(PaddedTextures, WritesFitThePictureOrAWholeBlankTexture)
{
    const auto picture = texture(5, 3, std::vector<uint32_t>(15, 0xFF00FF00u));
    const uint32_t red[4] = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u};
    EXPECT_TRUE(picture->write(3, 1, 2, 2, red)) << "the picture's own corner";
    EXPECT_FALSE(picture->write(4, 0, 2, 1, red)) << "past the picture's right side";
    EXPECT_FALSE(picture->write(0, 3, 1, 1, red)) << "below the picture";
    EXPECT_FALSE(picture->write(6, 2, 1, 1, red)) << "in the padding the engine's size shows";
    EXPECT_EQ(picture->visibleTexels().within({0, 0, 8, 4}), (PixelBox{0, 0, 5, 3})) << "refused writes mark nothing";

    const auto page = cTexture::blank(5, 3);
    EXPECT_EQ(page->storedWidth(), 8u);
    EXPECT_EQ(page->storedHeight(), 4u);
    EXPECT_TRUE(page->write(6, 2, 2, 2, red)) << "a blank texture is written anywhere in it";
    EXPECT_FALSE(page->write(7, 0, 2, 1, red));
}

// A picture of transparent black alone is held in a few texels, and draws as its power-of-two
// texture does, before a write and after one.
TEST_F(PaddedTextures, ABlankPictureIsHeldSmallAndDrawsAsItsPowerOfTwoTexture)
{
    // The texels the driver holds for the bound texture.
    const auto heldTexels = [&](const cTexture& texture) {
        m_device->glState().bindTexture(texture.glName());
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        return int64_t(w) * h;
    };
    struct Size {
        uint32_t width, height;
    };
    const uint32_t block[4] = {0xFFFF0000u, 0x8000FF00u, 0x400000FFu, 0xFFFFFFFFu};
    for (const Size& s : {Size{37, 21}, Size{32, 16}, Size{100, 3}}) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        makePair(s.width, s.height, true);
        EXPECT_LE(heldTexels(*m_stored), 9);
        EXPECT_EQ(
            m_stored->visibleTexels().within({0, 0, int32_t(m_stored->width()), int32_t(m_stored->height())}).width, 0);
        for (bool written : {false, true}) {
            if (written) {
                ASSERT_TRUE(m_stored->write(s.width - 2, s.height - 2, 2, 2, block));
                ASSERT_TRUE(m_powerOfTwo->write(s.width - 2, s.height - 2, 2, 2, block));
                EXPECT_EQ(heldTexels(*m_stored), int64_t(m_stored->storedWidth()) * m_stored->storedHeight());
            }
            for (TextureFilter filter : {TextureFilter::point, TextureFilter::linear})
                for (TextureAddress address : {TextureAddress::wrap, TextureAddress::clamp}) {
                    SCOPED_TRACE(std::string(written ? "written, " : "") +
                                 (filter == TextureFilter::linear ? "linear" : "point") +
                                 (address == TextureAddress::wrap ? ", wrap" : ", clamp"));
                    m_device->setFilter(0, filter, filter);
                    m_device->setAddress(0, address, address);
                    std::string where;
                    // Blank, anywhere; written, as far as a picture's texture shows (spanOf).
                    float u0 = -0.3f, v0 = -0.6f, u1 = 1.7f, v1 = 1.2f;
                    if (written) {
                        spanOf(s.width, u0, u1);
                        spanOf(s.height, v0, v1);
                    }
                    EXPECT_LE(compareSpans(u0, v0, u1, v1, where), written && filter == TextureFilter::linear ? 2 : 0)
                        << where;
                }
        }
    }
}

// A rectangle cut from a wider picture: its rows are read `pitch` pixels apart, and what
// follows the write unpacks rows as before.
TEST_F(Textures, AWriteReadsItsRowsPitchApart)
{
    const auto page = cTexture::blank(4, 2);
    const std::vector<uint32_t> zeros(8, 0u);
    ASSERT_TRUE(page->write(0, 0, 4, 2, zeros.data()));
    const uint32_t a = 0xFF102030u, b = 0xFF405060u, c = 0x80708090u, d = 0xFFA0B0C0u, skipped = 0xFFFFFFFFu;
    const uint32_t wide[6] = {a, b, skipped, c, d, skipped};
    ASSERT_TRUE(page->write(1, 0, 2, 2, wide, 3));
    EXPECT_EQ(readBack(*page), (std::vector<uint32_t>{0, a, b, 0, 0, c, d, 0}));
    EXPECT_EQ(page->visibleTexels().within({0, 0, 4, 2}), (PixelBox{1, 0, 2, 2}));
    EXPECT_FALSE(page->write(0, 0, 2, 1, wide, 1)) << "rows closer than their width";

    // Two more after the four a pitched read would take: never read when rows follow on.
    const uint32_t square[6] = {d, c, b, a, skipped, skipped};
    ASSERT_TRUE(page->write(2, 0, 2, 2, square));
    EXPECT_EQ(readBack(*page), (std::vector<uint32_t>{0, a, d, c, 0, c, b, a}));
}

TEST_F(Textures, OverlayFontDrawsWhiteTextInItsRectangle)
{
    cOverlayFont font(16, true);
    EXPECT_EQ(font.lineHeight(), 16u);
    // The device last drew a picture stored at its own size: its coordinates' scale is not the font's.
    const auto picture = texture(5, 3, std::vector<uint32_t>(15, 0xFF00FF00u));
    m_device->setTexture(0, picture.get());
    quad(0, 0, 8, 8, 0xFFFFFFFFu);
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
