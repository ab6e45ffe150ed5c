#pragma once
// The picture stretched over its place on the screen with the linear filter (edges clamped),
// worked out on the processor. A screen pixel's value depends on its place alone, so a box of
// the screen comes out exactly as that part of the whole stretch.
#include "platform/gpu/gpuTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class cPictureScaler {
public:
    // A picture of this size laid over `on` (screen pixels, rows from the top).
    void prepare(uint32_t pictureWidth, uint32_t pictureHeight, const PixelBox& on);
    bool preparedFor(uint32_t pictureWidth, uint32_t pictureHeight, const PixelBox& on) const;
    // The picture's pixels a box of the screen within `on` reads.
    PixelBox reads(const PixelBox& screenBox) const;
    // The pixels of `screenBox` (within `on`), rows `outPitch` apart, from the picture's pixels of
    // reads(screenBox): `picture` is its top-left pixel, the next row `pitch` pixels on (which may
    // be back, for rows stored from the bottom). ARGB words.
    void scale(const PixelBox& screenBox, const uint32_t* picture, ptrdiff_t pitch, uint32_t* out, size_t outPitch);

private:
    // The two picture pixels a screen column (or row) reads and the weight of the second, of 256.
    struct cTap {
        int32_t first = 0, second = 0;
        uint32_t weight = 0;
        // Both weights in one word, the first's low.
        uint32_t weights = 256;
    };
    static void taps(std::vector<cTap>& out, uint32_t pictureSide, int32_t onSide);

    uint32_t m_pictureWidth = 0, m_pictureHeight = 0;
    PixelBox m_on;
    std::vector<cTap> m_columns, m_rows;
    // A row of the picture mixed between the two rows a screen row reads: a 15-bit sum for
    // each channel.
    std::vector<int16_t> m_mixedRow;
};

} // namespace platform
