/*
 * Decodes a BMP held in memory, either uncompressed or with bit fields, into 32-bit ARGB pixels
 * stored top row first. Two header layouts are read: the 12-byte core header, with 16-bit sizes
 * and 3-byte palette entries, and headers of 40 bytes or more, with 32-bit sizes. Every offset is
 * checked against size before it is read, and a malformed file throws cGpuError. Images of 8 bits
 * or fewer expand through a 256-entry palette table; deeper ones take their channels from the
 * masks through MaskChannel.
 */
#include "platform/gpu/imageDecoders.h"

#include "platform/gpu/imageBytes.h"

namespace platform {
namespace {

// These are the BMP compression field's values: 0 for plain pixels, 3 for explicit channel masks.
constexpr uint32_t compressionNone = 0;
constexpr uint32_t compressionBitFields = 3;

} // namespace

Image decodeBmp(const uint8_t* data, size_t size)
{
    // 26 bytes cover the 14-byte file header and a 12-byte core header, the smallest layout read
    // here.
    if (size < 26 || data[0] != 'B' || data[1] != 'M')
        throw cGpuError("BMP file is shorter than its header.");
    const uint32_t bitsOffset = readU32(data + 10);
    const uint32_t infoSize = readU32(data + 14);
    // Only the 12-byte core header or headers of at least 40 bytes are accepted; any size in
    // between throws.
    if (infoSize != 12 && infoSize < 40)
        throw cGpuError("BMP header of " + std::to_string(infoSize) + " bytes is not supported.");
    if (uint64_t(14) + infoSize > size)
        throw cGpuError("BMP file is shorter than its header.");
    const uint8_t* info = data + 14;

    int64_t width = 0, height = 0;
    uint32_t bits = 0, compression = compressionNone, paletteCount = 0, paletteEntry = 4;
    if (infoSize == 12) {
        width = readU16(info + 4);
        // The core header's height is a signed 16-bit value, so a negative one still marks a
        // top-down image.
        height = int16_t(readU16(info + 6));
        bits = readU16(info + 10);
        paletteEntry = 3;
    } else {
        width = int32_t(readU32(info + 4));
        height = int32_t(readU32(info + 8));
        bits = readU16(info + 14);
        compression = readU32(info + 16);
        paletteCount = readU32(info + 32);
    }
    const bool topDown = height < 0;
    // A height of -10 gives a 10-row image whose rows are stored top-down.
    if (topDown)
        height = -height;
    if (width <= 0)
        throw cGpuError("BMP image has no pixels.");
    checkImageSize(uint64_t(width), uint64_t(height), "BMP");
    const uint32_t w = uint32_t(width), h = uint32_t(height);

    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw cGpuError("BMP pixel size of " + std::to_string(bits) + " bits is not supported.");
    // Bit fields are accepted only with 16 or 32 bits; any other compression throws.
    if (compression != compressionNone && !(compression == compressionBitFields && (bits == 16 || bits == 32)))
        throw cGpuError("BMP compression " + std::to_string(compression) + " is not supported.");

    // Channel masks: in the header from version 4 on, after the 40-byte header otherwise.
    uint32_t masks[4] = {0, 0, 0, 0};
    if (compression == compressionBitFields) {
        // A header of 52 bytes or more holds the masks right after its first 40 bytes, so infoSize
        // 40 and infoSize 108 both read them at offset 54.
        const uint64_t at = infoSize >= 52 ? 14 + 40 : 14 + uint64_t(infoSize);
        if (at + 12 > size)
            throw cGpuError("BMP file is shorter than its colour masks.");
        for (int i = 0; i < 3; ++i)
            masks[i] = readU32(data + at + 4 * i);
        // Only headers of 56 bytes or more carry an alpha mask; otherwise the alpha mask stays 0.
        if (infoSize >= 56)
            masks[3] = readU32(data + at + 12);
    } else if (bits == 16) {
        // Without bit fields, 16-bit pixels are 5-5-5 and the top bit is left unused.
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (bits == 24 || bits == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0xFF00;
        masks[2] = 0xFF; // the fourth byte is unused padding
    }

    std::vector<uint32_t> palette;
    if (bits <= 8) {
        // A palette count of 0 means the full 2^bits entries, so 256 for 8 bits and 2 for 1 bit.
        const uint32_t entries = paletteCount ? paletteCount : (1u << bits);
        if (entries > 256)
            throw cGpuError("BMP palette of " + std::to_string(entries) + " colours is too long.");
        const uint64_t at = 14 + uint64_t(infoSize);
        if (at + uint64_t(entries) * paletteEntry > size)
            throw cGpuError("BMP file is shorter than its palette.");
        // All 256 slots exist and unused ones are opaque black, so any index a pixel can hold
        // stays in range even when the palette is short.
        palette.assign(256, 0xFF000000u);
        for (uint32_t i = 0; i < entries; ++i) {
            const uint8_t* e = data + at + uint64_t(i) * paletteEntry;
            // Palette entries are stored blue, green, red, so e[2] is red.
            palette[i] = 0xFF000000u | uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0];
        }
    }

    // Rows are padded to 4 bytes: a 3-pixel row at 24 bits is 72 bits, which rounds up to 96 bits,
    // 12 bytes.
    const uint64_t rowBytes = ((uint64_t(w) * bits + 31) / 32) * 4;
    // Every row must lie between bitsOffset and the end of the data.
    if (bitsOffset > size || rowBytes * h > size - bitsOffset)
        throw cGpuError("BMP file is shorter than its image.");

    const MaskChannel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    Image image{w, h, std::vector<uint32_t>(size_t(w) * h)};
    for (uint32_t row = 0; row < h; ++row) {
        const uint8_t* src = data + bitsOffset + rowBytes * row;
        // A bottom-up file stores the lowest screen row first, so stored row 0 goes to y = h - 1.
        const uint32_t y = topDown ? row : h - 1 - row;
        uint32_t* dst = image.pixels.data() + size_t(y) * w;
        for (uint32_t x = 0; x < w; ++x) {
            if (bits <= 8) {
                const uint64_t bit = uint64_t(x) * bits;
                // Pixels under 8 bits are packed high bits first: at 4 bits, pixel 1 is the low
                // nibble of byte 0, with a shift of 8 - 4 - 4 = 0.
                const uint32_t index = (src[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                dst[x] = palette[index];
                continue;
            }
            uint32_t v = 0;
            for (uint32_t b = 0; b < bits / 8; ++b)
                v |= uint32_t(src[x * (bits / 8) + b]) << (8 * b);
            dst[x] = alpha.get(v, 255) << 24 | red.get(v, 0) << 16 | green.get(v, 0) << 8 | blue.get(v, 0);
        }
    }
    return image;
}

} // namespace platform
