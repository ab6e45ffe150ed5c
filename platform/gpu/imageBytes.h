#pragma once
// Little-endian reads and mask-described colour channels shared by the image decoders.
#include "platform/fs/byteOrder.h"

#include <cstdint>

namespace platform {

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
