#include "platform/present/cPictureScaler.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
void cPictureScaler::taps(std::vector<cTap>& out, uint32_t pictureSide, int32_t onSide)
{
    out.assign(size_t(std::max(onSide, 0)), cTap{});
    if (pictureSide == 0 || onSide <= 0)
        return;
    const int64_t last = int64_t(pictureSide) - 1, den = 2 * int64_t(onSide);
    for (int32_t i = 0; i < onSide; ++i) {
        // The screen pixel's centre lies at (i + 1/2) * picture / on in the picture; the filter
        // reads the pixels round that less a half. Whole numbers, so no rounding differs by place.
        const int64_t num = (2 * int64_t(i) + 1) * int64_t(pictureSide) - onSide;
        int64_t first = num >= 0 ? num / den : -((-num + den - 1) / den);
        uint32_t weight = uint32_t(((num - first * den) * 256 + den / 2) / den);
        if (weight == 256) {
            ++first;
            weight = 0;
        }
        cTap& tap = out[size_t(i)];
        tap.first = int32_t(std::clamp<int64_t>(first, 0, last));
        tap.second = int32_t(std::clamp<int64_t>(first + 1, 0, last));
        tap.weight = weight;
        tap.weights = (256 - weight) | weight << 16;
    }
}

void cPictureScaler::prepare(uint32_t pictureWidth, uint32_t pictureHeight, const PixelBox& on)
{
    m_pictureWidth = pictureWidth;
    m_pictureHeight = pictureHeight;
    m_on = on;
    taps(m_columns, pictureWidth, on.width);
    taps(m_rows, pictureHeight, on.height);
    m_mixedRow.assign(size_t(pictureWidth) * 4, 0);
}

bool cPictureScaler::preparedFor(uint32_t pictureWidth, uint32_t pictureHeight, const PixelBox& on) const
{
    return m_pictureWidth == pictureWidth && m_pictureHeight == pictureHeight && m_on == on;
}

PixelBox cPictureScaler::reads(const PixelBox& screenBox) const
{
    if (screenBox.width <= 0 || screenBox.height <= 0)
        return {};
    const cTap& left = m_columns[size_t(screenBox.left - m_on.left)];
    const cTap& right = m_columns[size_t(screenBox.left - m_on.left + screenBox.width - 1)];
    const cTap& top = m_rows[size_t(screenBox.top - m_on.top)];
    const cTap& bottom = m_rows[size_t(screenBox.top - m_on.top + screenBox.height - 1)];
    return {left.first, top.first, right.second - left.first + 1, bottom.second - top.first + 1};
}

namespace {

#if defined(__SSE2__)
// One screen pixel's four channels from its two mixed sums each, as 32-bit values not yet narrowed.
inline __m128i mixColumn(const int16_t* left, const int16_t* right, uint32_t weights)
{
    // Each channel's two sums side by side, weighed and added in one multiply-add.
    const __m128i pairs = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(left)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(right)));
    const __m128i sums =
        _mm_add_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32(int32_t(weights))), _mm_set1_epi32(1 << 14));
    return _mm_srai_epi32(sums, 15);
}
#endif

} // namespace

void cPictureScaler::scale(const PixelBox& screenBox, const uint32_t* picture, ptrdiff_t pitch, uint32_t* out,
                           size_t outPitch)
{
    // Channels as bytes mixed with 8-bit weights, rounded once: the two rows a screen row reads
    // into 15-bit sums (a loop the compiler turns into vector code), then two of those sums for
    // each screen pixel.
    const PixelBox read = reads(screenBox);
    const size_t channels = size_t(read.width) * 4;
    int16_t* const mixed = m_mixedRow.data();
    const cTap* const columns = m_columns.data() + (screenBox.left - m_on.left);
    for (int32_t y = 0; y < screenBox.height; ++y) {
        const cTap& row = m_rows[size_t(screenBox.top - m_on.top + y)];
        const auto* upper = reinterpret_cast<const uint8_t*>(picture + (row.first - read.top) * pitch);
        const auto* lower = reinterpret_cast<const uint8_t*>(picture + (row.second - read.top) * pitch);
        // The two weights add up to 256, so a channel's sum fits 16 bits: 16-bit lanes, twice as many a step.
        const auto keep = uint16_t(256 - row.weight), take = uint16_t(row.weight);
        for (size_t i = 0; i < channels; ++i)
            mixed[i] = int16_t(uint16_t(upper[i] * keep + lower[i] * take) >> 1);
        auto* line = reinterpret_cast<uint8_t*>(out + size_t(y) * outPitch);
        int32_t x = 0;
#if defined(__SSE2__)
        // Four pixels a step, narrowed and stored together.
        for (; x + 4 <= screenBox.width; x += 4) {
            __m128i four[4];
            for (int32_t k = 0; k < 4; ++k) {
                const cTap& column = columns[x + k];
                four[k] = mixColumn(mixed + size_t(column.first - read.left) * 4,
                                    mixed + size_t(column.second - read.left) * 4, column.weights);
            }
            const __m128i bytes =
                _mm_packus_epi16(_mm_packs_epi32(four[0], four[1]), _mm_packs_epi32(four[2], four[3]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line + size_t(x) * 4), bytes);
        }
#endif
        for (; x < screenBox.width; ++x) {
            const cTap& column = columns[x];
            const int16_t* left = mixed + size_t(column.first - read.left) * 4;
            const int16_t* right = mixed + size_t(column.second - read.left) * 4;
#if defined(__SSE2__)
            const __m128i one = mixColumn(left, right, column.weights);
            const auto pixel = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(one, one), one)));
            std::memcpy(line + size_t(x) * 4, &pixel, 4);
#else
            const int32_t leftWeight = int32_t(256 - column.weight), rightWeight = int32_t(column.weight);
            for (size_t c = 0; c < 4; ++c)
                line[size_t(x) * 4 + c] = uint8_t((left[c] * leftWeight + right[c] * rightWeight + (1 << 14)) >> 15);
#endif
        }
    }
}

} // namespace platform
