/*
 * Builds DDS and BMP files byte by byte in memory so the decoder tests need no files on disk.
 * put16 and put32 append little-endian integers. Both builders use them to write their headers
 * field by field in file order, then append the caller's pixel bytes. BMP rows are padded first.
 */
#pragma once
// Small image files built in memory for the decoder tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace imagefiles {

// Keeps only the low 16 bits, low byte first: 0x1234 gives 34 12.
inline void put16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

inline void put32(std::vector<uint8_t>& b, uint32_t v)
{
    // Shifts of 0, 8, 16 and 24 give the four bytes least significant first, the order both
    // formats store.
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

struct PixelFormat {
    uint32_t flags = 0;
    std::string fourCC;
    uint32_t bits = 0, r = 0, g = 0, b = 0, a = 0;
};

// Writes the 124-byte header after the magic, height before width, with no pitch and a mip count
// of 1. The data follows directly, so the caller must size it to match w, h and the pixel format.
inline std::vector<uint8_t> dds(uint32_t w, uint32_t h, const PixelFormat& pf, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> out = {'D', 'D', 'S', ' '};
    put32(out, 124);
    put32(out, 0x1007); // caps, height, width, pixel format
    put32(out, h);
    put32(out, w);
    put32(out, 0);
    put32(out, 0);
    put32(out, 1);
    for (int i = 0; i < 11; ++i)
        put32(out, 0);
    put32(out, 32);
    put32(out, pf.flags);
    std::string cc = pf.fourCC;
    // A short code is padded with zero bytes and a long one cut, so the field is always four
    // bytes.
    cc.resize(4, '\0');
    out.insert(out.end(), cc.begin(), cc.end());
    put32(out, pf.bits);
    put32(out, pf.r);
    put32(out, pf.g);
    put32(out, pf.b);
    put32(out, pf.a);
    put32(out, 0x1000);
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A BMP with a 40-byte header; rows as given (bottom-up unless height is negative), padded here.
inline std::vector<uint8_t> bmp(int32_t w, int32_t h, uint16_t bits, const std::vector<std::vector<uint8_t>>& rows,
                                const std::vector<uint32_t>& palette = {}, uint32_t compression = 0,
                                const std::vector<uint32_t>& masks = {})
{
    std::vector<uint8_t> pixels;
    for (const auto& row : rows) {
        pixels.insert(pixels.end(), row.begin(), row.end());
        // Padding the running total works per row because every earlier row already ends on a
        // multiple of 4: a 3-byte row gets one zero byte.
        while (pixels.size() % 4)
            pixels.push_back(0);
    }
    // The 14-byte file header plus the 40-byte info header, then masks and palette entries at 4
    // bytes each. A two-colour palette with no masks gives 62.
    const uint32_t offset = 14 + 40 + uint32_t(masks.size() * 4 + palette.size() * 4);
    std::vector<uint8_t> out = {'B', 'M'};
    put32(out, offset + uint32_t(pixels.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, uint32_t(w));
    // A negative height keeps its two's-complement bits, which marks the rows as top-down.
    put32(out, uint32_t(h));
    put16(out, 1);
    put16(out, bits);
    put32(out, compression);
    put32(out, uint32_t(pixels.size()));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, uint32_t(palette.size()));
    put32(out, 0);
    // Masks go between the info header and the palette, as the offset above counts them.
    for (uint32_t m : masks)
        put32(out, m);
    for (uint32_t c : palette)
        put32(out, c);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

} // namespace imagefiles
