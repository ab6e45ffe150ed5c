#include "platform/gpu/imageDecoders.h"

#include <png.h>

namespace platform {

Image decodePng(const uint8_t* data, size_t size)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size))
        throw cGpuError(std::string("PNG image cannot be read: ") + png.message);
    try {
        checkImageSize(png.width, png.height, "PNG");
    } catch (...) {
        png_image_free(&png);
        throw;
    }
    // BGRA bytes are ARGB words on a little-endian machine.
    png.format = PNG_FORMAT_BGRA;
    // Without a gamma chunk libpng takes 16-bit samples as linear light and brightens them on
    // the way to 8 bits; painting programs write them in the same sRGB as their 8-bit files.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Image image{png.width, png.height, std::vector<uint32_t>(size_t(png.width) * png.height)};
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "BGRA bytes are read as ARGB words");
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        const std::string message = png.message;
        png_image_free(&png);
        throw cGpuError("PNG image cannot be read: " + message);
    }
    return image;
}

} // namespace platform
