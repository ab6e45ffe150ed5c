#include "platform/gpu/cVisibleTexels.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Bit i set where pixels[i] has an alpha other than zero; count 64 at most. Every texture's
// texels go through here as it is made, on the game's thread in the middle of a load.
uint64_t visibleBits(const uint32_t* pixels, uint32_t count)
{
    uint64_t seen = 0;
    uint32_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        const __m128i clear = _mm_cmpeq_epi32(_mm_srli_epi32(four, 24), _mm_setzero_si128());
        seen |= uint64_t(~_mm_movemask_ps(_mm_castsi128_ps(clear)) & 0xF) << i;
    }
#endif
    for (; i < count; ++i)
        seen |= uint64_t(pixels[i] >> 24 != 0) << i;
    return seen;
}

} // namespace

void cVisibleTexels::reset(uint32_t width, uint32_t height)
{
    m_width = width;
    m_height = height;
    m_wordsPerRow = (width + 63) / 64;
    m_bits.assign(size_t(m_wordsPerRow) * height, 0);
    m_answered = m_nextAnswer = 0;
}

void cVisibleTexels::write(uint32_t x, uint32_t y, uint32_t width, uint32_t height, const uint32_t* pixels,
                           size_t pitch)
{
    width = x < m_width ? std::min(width, m_width - x) : 0;
    height = y < m_height ? std::min(height, m_height - y) : 0;
    m_answered = m_nextAnswer = 0;
    for (uint32_t row = 0; row < height; ++row) {
        uint64_t* bits = m_bits.data() + size_t(y + row) * m_wordsPerRow;
        const uint32_t* pixel = pixels + row * pitch;
        // A word of the row at a time: its bits within the block replaced, the rest kept.
        for (uint32_t at = x; at < x + width;) {
            const uint32_t word = at / 64, end = std::min(x + width, (word + 1) * 64), count = end - at;
            const uint64_t mask = (count == 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1) << (at % 64);
            bits[word] = (bits[word] & ~mask) | (visibleBits(pixel + (at - x), count) << (at % 64));
            at = end;
        }
    }
}

bool cVisibleTexels::rowBounds(uint32_t row, uint32_t from, uint32_t to, uint32_t& first, uint32_t& last) const
{
    // Texels from..to-1 of the row, a word at a time, each masked to the part within them.
    const uint64_t* bits = m_bits.data() + size_t(row) * m_wordsPerRow;
    bool any = false;
    for (uint32_t word = from / 64; word <= (to - 1) / 64; ++word) {
        uint64_t w = bits[word];
        if (word == from / 64)
            w &= ~uint64_t(0) << (from % 64);
        if (word == (to - 1) / 64 && to % 64)
            w &= ~uint64_t(0) >> (64 - to % 64);
        if (!w)
            continue;
        const uint32_t low = word * 64 + uint32_t(std::countr_zero(w));
        const uint32_t high = word * 64 + 63 - uint32_t(std::countl_zero(w));
        first = any ? std::min(first, low) : low;
        last = any ? std::max(last, high) : high;
        any = true;
    }
    return any;
}

PixelBox cVisibleTexels::within(const PixelBox& texels) const
{
    // A sprite's two triangles, and an animation's frames as they come round, ask the same.
    const auto known = std::find_if(m_answers.begin(), m_answers.begin() + m_answered,
                                    [&](const cAnswer& answer) { return answer.asked == texels; });
    if (known != m_answers.begin() + m_answered)
        return known->seen;
    const PixelBox seen = find(texels);
    m_answers[m_nextAnswer] = {texels, seen};
    m_nextAnswer = (m_nextAnswer + 1) % m_answers.size();
    m_answered = std::max(m_answered, m_nextAnswer == 0 ? m_answers.size() : m_nextAnswer);
    return seen;
}

PixelBox cVisibleTexels::find(const PixelBox& texels) const
{
    const uint32_t left = uint32_t(std::clamp(texels.left, 0, int32_t(m_width)));
    const uint32_t top = uint32_t(std::clamp(texels.top, 0, int32_t(m_height)));
    const uint32_t right = uint32_t(std::clamp(texels.left + texels.width, int32_t(left), int32_t(m_width)));
    const uint32_t bottom = uint32_t(std::clamp(texels.top + texels.height, int32_t(top), int32_t(m_height)));
    const PixelBox none{texels.left, texels.top, 0, 0};
    if (left == right)
        return none;
    // The first and the last row that hold one; between them only the columns outside those
    // found so far are looked at.
    uint32_t minX = 0, maxX = 0, minY = top;
    while (minY < bottom && !rowBounds(minY, left, right, minX, maxX))
        ++minY;
    if (minY == bottom)
        return none;
    uint32_t maxY = bottom - 1;
    uint32_t first = 0, last = 0;
    while (maxY > minY && !rowBounds(maxY, left, right, first, last))
        --maxY;
    if (maxY > minY) {
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
    }
    for (uint32_t row = minY + 1; row < maxY && (minX > left || maxX + 1 < right); ++row) {
        if (minX > left && rowBounds(row, left, minX, first, last))
            minX = first;
        if (maxX + 1 < right && rowBounds(row, maxX + 1, right, first, last))
            maxX = last;
    }
    return {int32_t(minX), int32_t(minY), int32_t(maxX - minX + 1), int32_t(maxY - minY + 1)};
}

bool cVisibleTexels::anyWithin(const PixelBox& texels) const
{
    const uint32_t left = uint32_t(std::clamp(texels.left, 0, int32_t(m_width)));
    const uint32_t top = uint32_t(std::clamp(texels.top, 0, int32_t(m_height)));
    const uint32_t right = uint32_t(std::clamp(texels.left + texels.width, int32_t(left), int32_t(m_width)));
    const uint32_t bottom = uint32_t(std::clamp(texels.top + texels.height, int32_t(top), int32_t(m_height)));
    if (left >= right)
        return false;
    // The same masks on every row: only whether a word holds a set bit is asked.
    const uint32_t firstWord = left / 64, lastWord = (right - 1) / 64;
    const uint64_t firstMask = ~uint64_t(0) << (left % 64);
    const uint64_t lastMask = right % 64 ? ~uint64_t(0) >> (64 - right % 64) : ~uint64_t(0);
    for (uint32_t row = top; row < bottom; ++row) {
        const uint64_t* bits = m_bits.data() + size_t(row) * m_wordsPerRow;
        if (firstWord == lastWord) {
            if (bits[firstWord] & firstMask & lastMask)
                return true;
            continue;
        }
        if ((bits[firstWord] & firstMask) || (bits[lastWord] & lastMask))
            return true;
        for (uint32_t word = firstWord + 1; word < lastWord; ++word)
            if (bits[word])
                return true;
    }
    return false;
}

} // namespace platform
