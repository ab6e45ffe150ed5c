/*
 * Tests decodeImage, which recognises DDS, BMP, PNG and JPEG bytes and returns an Image of width,
 * height and ARGB pixels with rows from the top. The DDS and BMP files come from the imagefiles
 * helpers with hand-set pixel bytes, so every expected colour can be traced exactly. PNG and JPEG
 * files are encoded here with libpng and libjpeg. Damaged files must throw cGpuError with a
 * message; only the JPEG cases may instead decode, and then to an image whose pixel count matches
 * its size.
 */
#include "imageFiles.h"

#include "platform/gpu/imageDecoders.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

namespace {

using namespace platform;
using namespace imagefiles;

// DDS pixel-format flags passed to dds(): alpha present, FourCC code, RGB masks, luminance.
constexpr uint32_t pfAlphaPixels = 0x1, pfFourCC = 0x4, pfRgb = 0x40, pfLuminance = 0x20000;

// PNG_FORMAT_BGRA stores the bytes B, G, R, A, which on a little-endian host is the memory order
// of each ARGB uint32_t.
std::vector<uint8_t> encodePng(uint32_t w, uint32_t h, const std::vector<uint32_t>& argb)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // With a null buffer the first call only reports the size it needs; the second call writes and
    // sets size to the bytes actually used.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, argb.data(), 0, nullptr));
    std::vector<uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, argb.data(), 0, nullptr));
    out.resize(size);
    return out;
}

// A solid colour RGB JPEG at quality 95, written by libjpeg into a malloc'd memory buffer that is
// copied out and then freed.
std::vector<uint8_t> encodeJpeg(uint32_t w, uint32_t h, uint8_t r, uint8_t g, uint8_t b)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(w) * 3);
    for (uint32_t x = 0; x < w; ++x) {
        row[x * 3] = r;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = b;
    }
    // The same row is passed once per scanline until all h rows are written.
    while (info.next_scanline < h) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

struct DecodeCase {
    const char* name;
    std::vector<uint8_t> file;
    uint32_t width, height;
    std::vector<uint32_t> pixels; // ARGB, rows from the top
};

TEST(ImageDecoders, EachFormatDecodesToTheSamePixels)
{
    // DXT1 block: c0 = red (0xF800), c1 = blue (0x001F), c0 > c1; indices row by row: 0,1,2,3 in each row.
    const std::vector<uint8_t> dxt1 = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
    // c0 <= c1: index 3 is transparent black, index 2 the average.
    const std::vector<uint8_t> dxt1Alpha = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xE4, 0xE4, 0xE4};
    std::vector<uint8_t> dxt3(8, 0);
    // DXT3 keeps 4 bits of alpha per pixel, low nibble first, ahead of a DXT1 colour block; pixel
    // 1's 15 becomes 255, so it is opaque blue.
    dxt3[0] = 0xF0; // pixel 0 alpha 0, pixel 1 alpha 15
    dxt3.insert(dxt3.end(), dxt1.begin(), dxt1.end());
    std::vector<uint8_t> dxt5 = {255, 0, 0x08, 0, 0, 0, 0, 0}; // a0 255, a1 0; pixel 1 takes index 1 (0)
    dxt5.insert(dxt5.end(), dxt1.begin(), dxt1.end());

    // The expected colours follow from the bytes. DDS A8R8G8B8 bytes 30 20 10 80 form the
    // little-endian word 0x80102030. In DXT1, 0xE4 gives indices 0, 1, 2, 3 to the row's pixels,
    // so red and blue are followed by two thirds red 0xAA0055 and one third 0x5500AA. In the
    // transparent variant c0 is blue and c1 red, index 2 is their average 0x7F007F and index 3 is
    // zero. The bottom-up 24-bit BMP stores rows last first, so its second listed row is the
    // image's first.
    const DecodeCase cases[] = {
        {"DDS A8R8G8B8",
         dds(2, 1, {pfRgb | pfAlphaPixels, "", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
             {0x30, 0x20, 0x10, 0x80, 1, 2, 3, 4}),
         2,
         1,
         {0x80102030u, 0x04030201u}},
        {"DDS X8R8G8B8 is opaque",
         dds(1, 1, {pfRgb, "", 32, 0xFF0000, 0xFF00, 0xFF, 0}, {0x30, 0x20, 0x10, 0x00}),
         1,
         1,
         {0xFF102030u}},
        {"DDS R5G6B5",
         dds(2, 1, {pfRgb, "", 16, 0xF800, 0x07E0, 0x001F, 0}, {0x00, 0xF8, 0xE0, 0x07}),
         2,
         1,
         {0xFFFF0000u, 0xFF00FF00u}},
        {"DDS A1R5G5B5",
         dds(1, 1, {pfRgb | pfAlphaPixels, "", 16, 0x7C00, 0x03E0, 0x001F, 0x8000}, {0x1F, 0x00}),
         1,
         1,
         {0x000000FFu}},
        {"DDS luminance", dds(1, 1, {pfLuminance, "", 8, 0xFF, 0, 0, 0}, {0x40}), 1, 1, {0xFF404040u}},
        {"DDS DXT1",
         dds(4, 1, {pfFourCC, "DXT1", 0, 0, 0, 0, 0}, dxt1),
         4,
         1,
         {0xFFFF0000u, 0xFF0000FFu, 0xFFAA0055u, 0xFF5500AAu}},
        {"DDS DXT1 with transparency",
         dds(4, 1, {pfFourCC, "DXT1", 0, 0, 0, 0, 0}, dxt1Alpha),
         4,
         1,
         {0xFF0000FFu, 0xFFFF0000u, 0xFF7F007Fu, 0x00000000u}},
        {"DDS DXT3", dds(2, 1, {pfFourCC, "DXT3", 0, 0, 0, 0, 0}, dxt3), 2, 1, {0x00FF0000u, 0xFF0000FFu}},
        {"DDS DXT5", dds(2, 1, {pfFourCC, "DXT5", 0, 0, 0, 0, 0}, dxt5), 2, 1, {0xFFFF0000u, 0x000000FFu}},
        {"BMP 24-bit bottom-up with row padding",
         bmp(3, 2, 24, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {0x30, 0x20, 0x10, 0, 0, 0, 0xFF, 0xFF, 0xFF}}),
         3,
         2,
         {0xFF102030u, 0xFF000000u, 0xFFFFFFFFu, 0xFF030201u, 0xFF060504u, 0xFF090807u}},
        {"BMP 24-bit top-down", bmp(1, -2, 24, {{0, 0, 0xFF}, {0xFF, 0, 0}}), 1, 2, {0xFFFF0000u, 0xFF0000FFu}},
        {"BMP 32-bit ignores the fourth byte", bmp(1, 1, 32, {{0x30, 0x20, 0x10, 0x00}}), 1, 1, {0xFF102030u}},
        {"BMP 8-bit palette", bmp(2, 1, 8, {{1, 0}}, {0x00112233, 0x00445566}), 2, 1, {0xFF445566u, 0xFF112233u}},
        {"BMP 1-bit",
         bmp(9, 1, 1, {{0x80, 0x80}}, {0x00000000, 0x00FFFFFF}),
         9,
         1,
         {0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u,
          0xFFFFFFFFu}},
        {"BMP 4-bit", bmp(2, 1, 4, {{0x10}}, {0x000000FF, 0x0000FF00}), 2, 1, {0xFF00FF00u, 0xFF0000FFu}},
        {"BMP 16-bit 5-6-5 bit fields",
         bmp(1, 1, 16, {{0x00, 0xF8}}, {}, 3, {0xF800, 0x07E0, 0x001F}),
         1,
         1,
         {0xFFFF0000u}},
        {"PNG with alpha",
         encodePng(2, 2, {0x80FF0000u, 0xFF00FF00u, 0x000000FFu, 0xFFFFFFFFu}),
         2,
         2,
         {0x80FF0000u, 0xFF00FF00u, 0x000000FFu, 0xFFFFFFFFu}},
    };
    // SCOPED_TRACE puts the case name on every failure. A wrong pixel count ends the test before
    // pixels are indexed.
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        ASSERT_NO_THROW(image = decodeImage(c.file.data(), c.file.size()));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        ASSERT_EQ(image.pixels.size(), c.pixels.size());
        for (size_t i = 0; i < c.pixels.size(); ++i)
            EXPECT_EQ(image.pixels[i], c.pixels[i]) << std::hex << "pixel " << i;
    }
}

TEST(ImageDecoders, JpegDecodesCloseToItsColour)
{
    const auto file = encodeJpeg(24, 10, 200, 100, 50);
    const Image image = decodeImage(file.data(), file.size());
    EXPECT_EQ(image.width, 24u);
    EXPECT_EQ(image.height, 10u);
    const uint32_t p = image.pixels[5 * 24 + 12];
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int((p >> 16) & 255), 200, 4);
    EXPECT_NEAR(int((p >> 8) & 255), 100, 4);
    EXPECT_NEAR(int(p & 255), 50, 4);
}

TEST(ImageDecoders, DamagedFilesGiveAClearError)
{
    // A 4 by 4 uncompressed DDS with 64 pixel bytes, the base for the header patches below.
    const auto goodDds = dds(4, 4, {pfRgb, "", 32, 0xFF0000, 0xFF00, 0xFF, 0}, std::vector<uint8_t>(64, 7));
    const auto goodBmp = bmp(2, 2, 24, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}});
    const auto goodPng = encodePng(4, 4, std::vector<uint32_t>(16, 0xFF00FF00u));
    const auto goodJpeg = encodeJpeg(16, 16, 10, 20, 30);
    // Keeps only the first n bytes.
    auto cut = [](std::vector<uint8_t> v, size_t n) {
        v.resize(n);
        return v;
    };
    // Writes a 32-bit little-endian value at the offset.
    auto patch = [](std::vector<uint8_t> v, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            v[at + i] = uint8_t(value >> (8 * i));
        return v;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    // Patch offsets are header fields: DDS header size at 4, height at 12, width at 16, bit count
    // at 88; BMP pixel offset at 10, info size at 14, width at 18, compression at 30. An 8 by 8
    // DXT5 needs four 16-byte blocks, so 63 bytes fall one short; an 8-bit BMP can index only 256
    // palette entries, so 257 is one too many.
    const Case cases[] = {
        {"empty", {}},
        {"unknown magic", {'G', 'I', 'F', '8', '9', 'a'}},
        {"DDS header cut", cut(goodDds, 100)},
        {"DDS pixels cut", cut(goodDds, goodDds.size() - 1)},
        {"DDS zero width", patch(goodDds, 16, 0)},
        {"DDS huge height", patch(goodDds, 12, 0x7FFFFFFF)},
        {"DDS wrong header size", patch(goodDds, 4, 100)},
        {"DDS odd bit count", patch(goodDds, 88, 12)},
        {"DDS DXT blocks cut", dds(8, 8, {pfFourCC, "DXT5", 0, 0, 0, 0, 0}, std::vector<uint8_t>(63, 0))},
        {"DDS unknown compression", dds(4, 4, {pfFourCC, "ATI2", 0, 0, 0, 0, 0}, std::vector<uint8_t>(16, 0))},
        {"BMP header cut", cut(goodBmp, 20)},
        {"BMP pixels cut", cut(goodBmp, goodBmp.size() - 1)},
        {"BMP pixel offset past the end", patch(goodBmp, 10, 0xFFFFFFF0u)},
        {"BMP huge width", patch(goodBmp, 18, 0x00FFFFFF)},
        {"BMP negative width", patch(goodBmp, 18, 0xFFFFFFFEu)},
        {"BMP run-length compression", patch(goodBmp, 30, 1)},
        {"BMP palette too long", bmp(1, 1, 8, {{0}}, std::vector<uint32_t>(257, 0))},
        {"BMP palette past the end", patch(bmp(1, 1, 8, {{0}}, {0}), 46, 200)},
        {"BMP header size past the end", patch(goodBmp, 14, 0x7FFFFFFF)},
        {"PNG cut", cut(goodPng, goodPng.size() / 2)},
        {"PNG header cut", cut(goodPng, 12)},
        {"JPEG cut", cut(goodJpeg, 40)},
        {"JPEG only the start marker", {0xFF, 0xD8, 0xFF, 0xD9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Succeeding is allowed only for the JPEG cases, which the check below enforces.
            const Image image = decodeImage(c.file.data(), c.file.size());
            // Libraries that fill a cut stream must still give a whole, consistent image.
            EXPECT_EQ(image.pixels.size(), size_t(image.width) * image.height);
            EXPECT_TRUE(std::string(c.name).find("JPEG") != std::string::npos) << "decoded without an error";
        } catch (const cGpuError& e) {
            // The error must carry a message.
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
}

} // namespace
