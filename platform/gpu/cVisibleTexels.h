#pragma once
// Which texels of a texture are not wholly transparent, a bit each: under the plain blend a
// texel of alpha 0 leaves the picture as it was, so what a sprite can change is bounded by
// the texels it samples that are not.
#include "platform/gpu/gpuTypes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

class cVisibleTexels {
public:
    // Every texel of this many transparent, and every texel past them for good (a picture's
    // padding): a box reaching past them finds nothing there.
    void reset(uint32_t width, uint32_t height);
    // Texels written with these ARGB pixels, row after row, `pitch` pixels apart.
    void write(uint32_t x, uint32_t y, uint32_t width, uint32_t height, const uint32_t* pixels, size_t pitch);
    // The smallest box of texels within `texels` that holds all of its visible ones; empty
    // (no width) when it holds none.
    PixelBox within(const PixelBox& texels) const;
    // Whether `texels` holds a visible one: within(texels) not empty, found sooner.
    bool anyWithin(const PixelBox& texels) const;

private:
    PixelBox find(const PixelBox& texels) const;
    bool rowBounds(uint32_t row, uint32_t from, uint32_t to, uint32_t& first, uint32_t& last) const;

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_wordsPerRow = 0;
    std::vector<uint64_t> m_bits;
    // The last answers of within(), forgotten when a texel is written.
    struct cAnswer {
        PixelBox asked, seen;
    };
    mutable std::array<cAnswer, 16> m_answers{};
    mutable size_t m_answered = 0;
    mutable size_t m_nextAnswer = 0;
};

} // namespace platform
