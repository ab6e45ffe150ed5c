#pragma once
// Decoders of image files held in memory: DDS (uncompressed and DXT1/3/5), BMP, PNG and JPEG.
// Every size and count in the data is checked before use; bad data throws cGpuError.
#include "platform/gpu/gpuTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Pixels as ARGB words, row by row from the top.
struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;
};

// Largest width or height accepted.
constexpr uint32_t maxImageSide = 8192;

// Picks the decoder from the data's first bytes.
Image decodeImage(const uint8_t* data, size_t size);

Image decodeDds(const uint8_t* data, size_t size);
Image decodeBmp(const uint8_t* data, size_t size);
Image decodePng(const uint8_t* data, size_t size);
Image decodeJpeg(const uint8_t* data, size_t size);
// An icon group as icon files hold it (images stored as PNG): the image whose
// side is the smallest at or above side, else the largest.
Image decodeIcon(const uint8_t* data, size_t size, uint32_t side = 64);

// Throws when a width and height cannot be an image here.
void checkImageSize(uint64_t width, uint64_t height, const char* format);

} // namespace platform
