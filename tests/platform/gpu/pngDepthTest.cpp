// PNG files of 8 and 16 bits per sample, ours and those other programs installed on the machine.
#include "platform/gpu/imageDecoders.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform;

// A PNG without gamma information, written by libpng's plain interface: samples as given,
// bit depth 8 or 16 (each 8-bit sample v stored as v * 257).
std::vector<uint8_t> writePng(uint32_t w, uint32_t h, int colourType, int depth, const std::vector<uint8_t>& samples)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Any libpng error longjmps back here. The structures are freed, a test failure is recorded
    // and an empty vector is returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test picture";
        return {};
    }
    // Every chunk libpng emits is appended to out through png_get_io_ptr, so the whole file ends
    // up in memory; no flush callback is given.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, depth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The samples are split evenly into h rows, so their count must be h times a row's length: a 2
    // by 2 RGB picture has 12 samples, 6 per row.
    const size_t perRow = samples.size() / h;
    std::vector<uint8_t> row;
    for (uint32_t y = 0; y < h; ++y) {
        row.clear();
        for (size_t i = 0; i < perRow; ++i) {
            const uint8_t v = samples[y * perRow + i];
            row.push_back(v);
            // Writing v twice makes the big-endian 16-bit sample v * 256 + v. Its top byte is v
            // again: 128 becomes 0x8080.
            if (depth == 16)
                row.push_back(v); // v * 257, big-endian
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// libpng's plain reading with every sample cut to its top 8 bits and no gamma handling: ARGB
// words. None for files that carry colour-space information, which the decoder may honour.
std::optional<std::vector<uint32_t>> plainDecode(const std::vector<uint8_t>& bytes, uint32_t& w, uint32_t& h)
{
    struct Source {
        const std::vector<uint8_t>* bytes;
        size_t at;
    } source{&bytes, 8};
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    // Any png_error, including the short-read one in the callback, jumps back here and the file
    // counts as unreadable.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &source, [](png_structp p, png_bytep out, png_size_t size) {
        auto* s = static_cast<Source*>(png_get_io_ptr(p));
        // A read that would run past the end raises a libpng error, so a cut file fails instead of
        // being read beyond the vector.
        if (s->bytes->size() - s->at < size)
            png_error(p, "cut");
        std::copy_n(s->bytes->data() + s->at, size, out);
        s->at += size;
    });
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    // Files with gamma, sRGB, ICC or chromaticity chunks are left out. The decoder may correct
    // their colours, so a plain reading would not be the expected result.
    if (png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP | PNG_INFO_cHRM)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    // These transforms bring every file to four 8-bit bytes per pixel. Palettes and low-bit grey
    // are expanded, 16-bit samples cut to their top byte, and grey copied into three channels. An
    // opaque alpha is added where none exists, and red and blue are swapped so memory holds B, G,
    // R, A.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    // With interlace handling on, png_read_image delivers finished rows for interlaced files too.
    png_set_interlace_handling(png);
    // Width and height are read after the update so they describe the transformed rows.
    png_read_update_info(png, info);
    w = png_get_image_width(png, info);
    h = png_get_image_height(png, info);
    pixels.resize(size_t(w) * h * 4);
    for (uint32_t y = 0; y < h; ++y)
        rows.push_back(pixels.data() + size_t(y) * w * 4);
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::vector<uint32_t> argb(size_t(w) * h);
    // Bytes B, G, R, A go to bits 0, 8, 16 and 24, giving 0xAARRGGBB: bytes 10 20 30 FF become
    // 0xFF302010.
    for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = uint32_t(pixels[i * 4]) | uint32_t(pixels[i * 4 + 1]) << 8 | uint32_t(pixels[i * 4 + 2]) << 16 |
                  uint32_t(pixels[i * 4 + 3]) << 24;
    return argb;
}

// Largest difference of one channel between two ARGB pictures of the same size.
int largestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    int worst = 0;
    // Compares all four 8-bit channels of every pixel: 0xFF808080 against 0xFF7F8081 gives 1. b
    // must hold at least as many pixels as a.
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    return worst;
}

TEST(PngDepth, SixteenBitFilesDecodeLikeTheirEightBitTwins)
{
    struct Case {
        const char* name;
        int colourType;
        std::vector<uint8_t> samples; // 2 by 2
    };
    // Each case is 2 by 2 pixels at its colour type's channel count of 1, 2, 3 or 4, so it holds
    // 4, 8, 12 or 16 samples.
    const Case cases[] = {
        {"grey", PNG_COLOR_TYPE_GRAY, {0, 64, 128, 255}},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, {128, 255, 64, 128, 200, 0, 255, 255}},
        {"colour", PNG_COLOR_TYPE_RGB, {128, 64, 32, 255, 0, 0, 0, 255, 0, 10, 20, 30}},
        {"colour and alpha",
         PNG_COLOR_TYPE_RGB_ALPHA,
         {128, 64, 32, 255, 200, 100, 50, 128, 0, 0, 255, 0, 90, 90, 90, 255}},
    };
    for (const Case& c : cases) {
        const Image eight = decodePng(writePng(2, 2, c.colourType, 8, c.samples).data(),
                                      writePng(2, 2, c.colourType, 8, c.samples).size());
        const std::vector<uint8_t> deep = writePng(2, 2, c.colourType, 16, c.samples);
        const Image sixteen = decodePng(deep.data(), deep.size());
        ASSERT_EQ(sixteen.pixels.size(), 4u) << c.name;
        // Each 16-bit sample's top byte equals its 8-bit twin, so a decoder that keeps the top
        // byte gives identical pixels.
        EXPECT_EQ(sixteen.pixels, eight.pixels) << c.name;
    }
    // Mid grey stays mid grey (linear light taken to sRGB would make it 188).
    const std::vector<uint8_t> grey = writePng(1, 1, PNG_COLOR_TYPE_GRAY, 16, {128});
    // 128 written at 16 bits is 0x8080. Without gamma information the decoder must give back 0x80
    // in every colour channel with opaque alpha.
    EXPECT_EQ(decodePng(grey.data(), grey.size()).pixels[0], 0xFF808080u);
}

// Every 16-bit PNG under the usual folders and the first `most` others.
std::vector<std::filesystem::path> installedPngs(size_t most)
{
    std::vector<std::filesystem::path> found;
    size_t others = 0;
    // The count of other files runs across all folders, so at most `most` files that are not
    // 16-bit are taken in all, the first ones met.
    for (const char* folder :
         {"/usr/share/pixmaps", "/usr/share/icons", "/usr/share/info", "/usr/share/doc", "/usr/share/gitweb"}) {
        std::error_code error;
        // A missing or unreadable folder sets the error instead of throwing and is skipped. An
        // error while iterating ends that folder.
        std::filesystem::recursive_directory_iterator it(
            folder, std::filesystem::directory_options::skip_permission_denied, error);
        for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().extension() != ".png" || !it->is_regular_file(error))
                continue;
            // Byte 24 is the IHDR bit depth: 8 signature bytes, the chunk's 4-byte length and
            // 4-byte type, then 4 bytes each of width and height. A file shorter than 25 bytes
            // leaves zeros there and counts as another file.
            char header[25] = {};
            std::ifstream(it->path(), std::ios::binary).read(header, sizeof header);
            if (header[24] == 16)
                found.push_back(it->path());
            else if (others++ < most)
                found.push_back(it->path());
        }
    }
    return found;
}

// Pictures that other programs wrote: each decodes, or fails with a clear error, and where the
// file carries no colour-space information the result is libpng's plain reading of it. A file
// that libpng reads whole is never refused.
TEST(PngDepth, PicturesInstalledOnTheMachine)
{
    // Takes every 16-bit file found plus up to 300 others.
    const auto files = installedPngs(300);
    if (files.empty())
        GTEST_SKIP() << "no PNG files installed";
    size_t decoded = 0, compared = 0;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        uint32_t w = 0, h = 0;
        // libpng reads the file first, so a refusal by decodePng can be checked against whether
        // libpng reads it whole.
        const auto plain = plainDecode(bytes, w, h);
        try {
            const Image image = decodePng(bytes.data(), bytes.size());
            ++decoded;
            if (plain) {
                // ASSERT macros return from the whole test, so a size mismatch stops the remaining
                // files.
                ASSERT_EQ(image.width, w) << path;
                ASSERT_EQ(image.height, h) << path;
                // A difference of 1 in any channel is tolerated between the two readings.
                EXPECT_LE(largestDifference(image.pixels, *plain), 1) << path;
                ++compared;
            }
        } catch (const cGpuError& e) {
            // A refusal must name PNG in its message. It is allowed only where plainDecode gave
            // nothing: libpng failed or the file carries colour-space chunks.
            EXPECT_NE(std::string(e.what()).find("PNG"), std::string::npos) << path;
            EXPECT_FALSE(plain) << path << " reads whole with libpng but was refused: " << e.what();
        }
    }
    std::printf("%zu installed PNG files, %zu decoded, %zu compared with libpng's plain reading\n", files.size(),
                decoded, compared);
    // Both counts must be nonzero, so a machine whose files are all refused, or all carry
    // colour-space chunks, fails the test.
    EXPECT_GT(decoded, 0u) << "every installed PNG file was refused";
    EXPECT_GT(compared, 0u) << "no installed PNG file was compared with libpng's reading";
}

} // namespace
