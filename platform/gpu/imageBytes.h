#pragma once
// Little-endian reads and mask-described colour channels shared by the image decoders.
#include <cstdint>

namespace platform {

inline uint16_t readU16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

inline uint32_t readU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// One colour channel given by its bit mask, scaled to 8 bits.
struct MaskChannel {
    uint32_t mask = 0, shift = 0, max = 0;
    explicit MaskChannel(uint32_t m) : mask(m)
    {
        if (!mask)
            return;
        while (!((mask >> shift) & 1))
            ++shift;
        max = mask >> shift;
    }
    uint32_t get(uint32_t v, uint32_t absent) const
    {
        return mask ? static_cast<uint32_t>((uint64_t((v & mask) >> shift) * 255 + max / 2) / max) : absent;
    }
};

} // namespace platform
