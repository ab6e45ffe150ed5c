/*
 * Shared pieces of the decoders: the size check each one applies to the width and height it reads,
 * and the dispatch that chooses a decoder from the data's leading bytes.
 */
#include "platform/gpu/imageDecoders.h"

#include <cstring>
#include <string>

namespace platform {

void checkImageSize(uint64_t width, uint64_t height, const char* format)
{
    // Zero sides are refused first, so an empty image never reaches a decoder's buffer.
    if (width == 0 || height == 0)
        throw cGpuError(std::string(format) + " image has no pixels.");
    if (width > maxImageSide || height > maxImageSide)
        throw cGpuError(std::string(format) + " image of " + std::to_string(width) + " x " + std::to_string(height) +
                        " is larger than " + std::to_string(maxImageSide) + " pixels a side.");
}

Image decodeImage(const uint8_t* data, size_t size)
{
    // Four bytes are the most the DDS test reads unconditionally.
    if (!data || size < 4)
        throw cGpuError("Image data is too short to know its format.");
    if (std::memcmp(data, "DDS ", 4) == 0)
        return decodeDds(data, size);
    if (data[0] == 'B' && data[1] == 'M')
        return decodeBmp(data, size);
    // The eight-byte PNG signature is tested only when that many bytes exist.
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
        return decodePng(data, size);
    // JPEG data starts with the bytes FF D8.
    if (data[0] == 0xFF && data[1] == 0xD8)
        return decodeJpeg(data, size);
    throw cGpuError("Unknown image format.");
}

} // namespace platform
