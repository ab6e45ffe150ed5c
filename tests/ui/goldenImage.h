/*
 * writeShot and readShot convert between cScreenShot's ARGB words and RGB PNG files through
 * libpng's simplified API: alpha is dropped on write and set to 255 on read. matchesGolden finds
 * the golden file under the source tree by name, and either rewrites it or compares it with the
 * shot channel by channel. When too many pixels differ, it saves the rendered shot under the build
 * tree and reports where the first difference lies.
 */
#pragma once
// Golden images: a rendered screen compared with a committed PNG, with a small
// tolerance for the rasterizer's rounding. OVENRUSH_UPDATE_GOLDEN=1 writes the
// rendered screen as the new golden image instead.
#include <png.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace uitest {

struct cScreenShot {
    uint32_t width = 0;
    uint32_t height = 0;
    // ARGB words, row by row from the top.
    std::vector<uint32_t> pixels;
};

inline bool writeShot(const std::filesystem::path& path, const cScreenShot& shot)
{
    // Only the red, green and blue bytes are kept; the top (alpha) byte of each word is dropped.
    std::vector<uint8_t> rgba;
    rgba.reserve(shot.pixels.size() * 4);
    for (uint32_t p : shot.pixels)
        for (int shift : {16, 8, 0})
            rgba.push_back(static_cast<uint8_t>(p >> shift));
    // The simplified API needs a zeroed struct with its version set before any call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = shot.width;
    image.height = shot.height;
    image.format = PNG_FORMAT_RGB;
    std::filesystem::create_directories(path.parent_path());
    // A row stride of 0 lets libpng work out the rows from the width; the call returns nonzero on
    // success.
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

inline bool readShot(const std::filesystem::path& path, cScreenShot& shot)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // begin reads only the header. Setting the format afterwards asks libpng to convert whatever
    // the file holds into 8-bit RGB.
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE uses the format just chosen: 3 bytes per pixel, rows packed.
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    shot.width = image.width;
    shot.height = image.height;
    shot.pixels.clear();
    // Each RGB triple is packed back into an opaque ARGB word.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        shot.pixels.push_back(0xFF000000u | (uint32_t(rgb[i]) << 16) | (uint32_t(rgb[i + 1]) << 8) | rgb[i + 2]);
    return true;
}

// Every channel within `tolerance`, except for at most `strayPixels` pixels.
inline ::testing::AssertionResult matchesGolden(const cScreenShot& actual, const std::string& name, int tolerance = 24,
                                                size_t strayPixels = 40)
{
    const std::filesystem::path golden =
        std::filesystem::path(OVENRUSH_SOURCE_DIR) / "tests/fixtures/ui" / (name + ".png");
    const char* update = std::getenv("OVENRUSH_UPDATE_GOLDEN");
    // Only the exact value "1" selects update mode; the assertion then passes without comparing.
    if (update && std::string(update) == "1") {
        if (!writeShot(golden, actual))
            return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess();
    }
    cScreenShot expected;
    if (!readShot(golden, expected))
        return ::testing::AssertionFailure() << "no golden image " << golden << " (OVENRUSH_UPDATE_GOLDEN=1 writes it)";
    // The sizes are checked first, so the loop below never indexes past expected.pixels.
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << name << ": size differs from the golden image";
    size_t stray = 0;
    uint32_t firstX = 0, firstY = 0;
    // A pixel counts once however many channels differ, because of the break. With tolerance 24,
    // red values of 200 and 230 differ by 30, so that pixel is stray.
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
        for (int shift : {16, 8, 0}) {
            const int a = int((actual.pixels[i] >> shift) & 255), e = int((expected.pixels[i] >> shift) & 255);
            if (std::abs(a - e) > tolerance) {
                if (stray++ == 0) {
                    // The row-major index gives the position: index 245 at width 240 is (5, 1).
                    firstX = uint32_t(i % actual.width);
                    firstY = uint32_t(i / actual.width);
                }
                break;
            }
        }
    }
    // Up to strayPixels differing pixels still pass; with the default of 40, the 41st fails.
    if (stray > strayPixels) {
        const std::filesystem::path seen =
            std::filesystem::path(OVENRUSH_BINARY_DIR) / "golden-actual" / (name + ".png");
        writeShot(seen, actual);
        return ::testing::AssertionFailure() << name << ": " << stray << " pixels differ, the first at (" << firstX
                                             << ", " << firstY << "); the rendered screen is in " << seen;
    }
    return ::testing::AssertionSuccess();
}

} // namespace uitest
