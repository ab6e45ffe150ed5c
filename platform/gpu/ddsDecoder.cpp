/*
 * Decodes DDS files held in memory into ARGB images. After checking the header, decodeDds either
 * hands DXT1, DXT2/3 or DXT4/5 data to decodeBlocks, or unpacks uncompressed pixels of 8 to 32
 * bits through their channel masks. decodeBlocks builds each 4x4 block's colour table with
 * blockColors, whose 565 endpoints rgb565 widens and mix blends, and takes alpha from stored
 * nibbles or an eight-entry interpolated table. Every length is checked against the data before a
 * pixel is read, and failures throw cGpuError.
 */
#include "platform/gpu/imageDecoders.h"

#include "platform/gpu/imageBytes.h"

#include <cstring>

namespace platform {
namespace {

constexpr size_t headerSize = 128; // magic + 124-byte header
// Pixel-format flags, tested against the flags word 4 bytes into the pixel format.
constexpr uint32_t pfAlphaPixels = 0x1;
constexpr uint32_t pfAlpha = 0x2;
constexpr uint32_t pfFourCC = 0x4;
constexpr uint32_t pfRgb = 0x40;
constexpr uint32_t pfLuminance = 0x20000;

// Widens each 565 field to 8 bits with rounding: red 31 gives (31*255+15)/31 = 255, red 1 gives
// 270/31 = 8, green 63 gives 255.
uint32_t rgb565(uint16_t c)
{
    const uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return ((r * 255 + 15) / 31) << 16 | ((g * 255 + 31) / 63) << 8 | ((b * 255 + 15) / 31);
}

// Weighted average of the low three bytes only, so callers must OR the alpha back in. With weights
// 2, 1 over 3, channels 255 and 0 give 510/3 = 170.
uint32_t mix(uint32_t a, uint32_t b, uint32_t wa, uint32_t wb, uint32_t d)
{
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8)
        out |= (((a >> s & 255) * wa + (b >> s & 255) * wb) / d) << s;
    return out;
}

// The four colours of a colour block; three colours and transparent black when c0 <= c1 in DXT1.
void blockColors(const uint8_t* p, bool dxt1, uint32_t out[4])
{
    // The two 565 endpoints; the comparison below is of these raw 16-bit values.
    const uint16_t c0 = readU16(p), c1 = readU16(p + 2);
    out[0] = rgb565(c0) | 0xFF000000u;
    out[1] = rgb565(c1) | 0xFF000000u;
    // Only DXT1 can take the three-colour mode; the other kinds always use four colours.
    if (!dxt1 || c0 > c1) {
        out[2] = mix(out[0], out[1], 2, 1, 3) | 0xFF000000u;
        out[3] = mix(out[0], out[1], 1, 2, 3) | 0xFF000000u;
    } else {
        out[2] = mix(out[0], out[1], 1, 1, 2) | 0xFF000000u;
        out[3] = 0;
    }
}

Image decodeBlocks(const uint8_t* data, size_t size, uint32_t w, uint32_t h, int kind)
{
    // Rounds up to whole blocks: a width of 5 takes 2 blocks across.
    const uint64_t blocksX = (uint64_t(w) + 3) / 4, blocksY = (uint64_t(h) + 3) / 4;
    // Kind 1 is DXT1 with 8-byte blocks; kinds 3 and 5 carry 8 bytes of alpha before their colour
    // half.
    const uint64_t blockBytes = kind == 1 ? 8 : 16;
    // All blocks must fit in the data before any is read.
    if (blocksX * blocksY * blockBytes > size)
        throw cGpuError("DDS file is shorter than its compressed image.");
    Image image{w, h, std::vector<uint32_t>(size_t(w) * h)};
    const uint8_t* block = data;
    for (uint64_t by = 0; by < blocksY; ++by) {
        for (uint64_t bx = 0; bx < blocksX; ++bx, block += blockBytes) {
            const uint8_t* colour = kind == 1 ? block : block + 8;
            uint32_t colours[4];
            blockColors(colour, kind == 1, colours);
            uint32_t alphas[8] = {};
            if (kind == 5) {
                const uint32_t a0 = block[0], a1 = block[1];
                alphas[0] = a0;
                alphas[1] = a1;
                // With a0 > a1 the table holds eight levels, six of them blended: a0 = 255, a1 = 0
                // gives (6*255)/7 = 218 at index 2. Otherwise six levels plus fixed 0 and 255.
                if (a0 > a1) {
                    for (uint32_t i = 1; i < 7; ++i)
                        alphas[i + 1] = ((7 - i) * a0 + i * a1) / 7;
                } else {
                    for (uint32_t i = 1; i < 5; ++i)
                        alphas[i + 1] = ((5 - i) * a0 + i * a1) / 5;
                    alphas[6] = 0;
                    alphas[7] = 255;
                }
            }
            // For kind 5, bytes 2 to 7 hold sixteen 3-bit alpha indices, little-endian.
            uint64_t alphaBits = 0;
            for (int i = 0; i < 6; ++i)
                alphaBits |= uint64_t(block[2 + i]) << (8 * i);
            // Two bits per texel, texel i at bits 2i, rows of four within the block.
            const uint32_t indices = readU32(colour + 4);
            for (uint32_t py = 0; py < 4; ++py) {
                for (uint32_t px = 0; px < 4; ++px) {
                    const uint64_t x = bx * 4 + px, y = by * 4 + py;
                    // Texels of an edge block that fall outside the image are dropped: with a
                    // width of 5, only the first column of the second block is kept.
                    if (x >= w || y >= h)
                        continue;
                    const uint32_t i = py * 4 + px;
                    uint32_t c = colours[(indices >> (2 * i)) & 3];
                    if (kind == 3) {
                        // Four bits per texel, two per byte, low nibble first; multiplying by 17
                        // maps 15 to 255.
                        const uint32_t a = (block[i / 2] >> (4 * (i & 1))) & 15;
                        c = (c & 0xFFFFFFu) | (a * 17) << 24;
                    } else if (kind == 5) {
                        c = (c & 0xFFFFFFu) | alphas[(alphaBits >> (3 * i)) & 7] << 24;
                    }
                    image.pixels[size_t(y) * w + size_t(x)] = c;
                }
            }
        }
    }
    return image;
}

} // namespace

Image decodeDds(const uint8_t* data, size_t size)
{
    // The magic and the whole 128-byte header must be present before any field is read.
    if (size < headerSize || std::memcmp(data, "DDS ", 4) != 0)
        throw cGpuError("DDS file is shorter than its header.");
    const uint8_t* header = data + 4;
    // The header's own size field must be 124 and the pixel format's 32.
    if (readU32(header) != 124 || readU32(header + 72) != 32)
        throw cGpuError("DDS header has a wrong size.");
    // The header stores height before width.
    const uint32_t height = readU32(header + 8), width = readU32(header + 12);
    checkImageSize(width, height, "DDS");
    const uint8_t* pf = header + 72;
    const uint32_t flags = readU32(pf + 4);
    const uint8_t* pixels = data + headerSize;
    // Cannot wrap, since size is at least headerSize here.
    const size_t available = size - headerSize;

    // A FourCC takes precedence over the RGB masks. DXT2 and DXT4 are decoded like DXT3 and DXT5,
    // with no change to their colours.
    if (flags & pfFourCC) {
        const uint8_t* fourCC = pf + 8;
        if (std::memcmp(fourCC, "DXT1", 4) == 0)
            return decodeBlocks(pixels, available, width, height, 1);
        if (std::memcmp(fourCC, "DXT2", 4) == 0 || std::memcmp(fourCC, "DXT3", 4) == 0)
            return decodeBlocks(pixels, available, width, height, 3);
        if (std::memcmp(fourCC, "DXT4", 4) == 0 || std::memcmp(fourCC, "DXT5", 4) == 0)
            return decodeBlocks(pixels, available, width, height, 5);
        throw cGpuError("DDS compression '" + std::string(reinterpret_cast<const char*>(fourCC), 4) +
                        "' is not supported.");
    }
    if (!(flags & (pfRgb | pfLuminance | pfAlpha)))
        throw cGpuError("DDS pixel format is not supported.");
    const uint32_t bits = readU32(pf + 12);
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw cGpuError("DDS pixel size of " + std::to_string(bits) + " bits is not supported.");
    const uint32_t bytes = bits / 8;
    // 64-bit product, checked against the bytes after the header.
    if (uint64_t(width) * height * bytes > available)
        throw cGpuError("DDS file is shorter than its image.");
    // Each mask is scaled to 8 bits: 0xF800 gives shift 11 and max 31.
    const MaskChannel red(readU32(pf + 16)), green(readU32(pf + 20)), blue(readU32(pf + 24));
    // Without an alpha flag the mask is 0, so alpha.get yields 255 and the image is opaque.
    const MaskChannel alpha((flags & (pfAlphaPixels | pfAlpha)) ? readU32(pf + 28) : 0);
    // Luminance copies red into green and blue. An alpha-only format has zero colour masks, so its
    // colour comes out black.
    const bool luminance = (flags & pfLuminance) != 0;

    Image image{width, height, std::vector<uint32_t>(size_t(width) * height)};
    const uint8_t* p = pixels;
    for (size_t i = 0; i < image.pixels.size(); ++i, p += bytes) {
        uint32_t v = 0;
        // Assembles each pixel little-endian from 1 to 4 bytes.
        for (uint32_t b = 0; b < bytes; ++b)
            v |= uint32_t(p[b]) << (8 * b);
        const uint32_t r = red.get(v, 0);
        const uint32_t g = luminance ? r : green.get(v, 0);
        const uint32_t b = luminance ? r : blue.get(v, 0);
        image.pixels[i] = alpha.get(v, 255) << 24 | r << 16 | g << 8 | b;
    }
    return image;
}

} // namespace platform
