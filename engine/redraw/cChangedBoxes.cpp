#include "engine/redraw/cChangedBoxes.h"

#include "engine/log/gameLog.h"
#include "platform/gpu/pixelBoxes.h"

#include <algorithm>
#include <cmath>

namespace {

// A filled triangle covers only pixels whose centres (whole coordinates) it holds; the driver
// rounds its corners to 1/256 of a pixel, and the picture is set a 1/256 of a pixel off whole rows
// (see verticalFix in platform/gpu/cDevice.cpp): a centre that near an edge counts as held.
constexpr float cornerRounding = 1.0f / 64.0f;
// Boxes covering more than this part of the screen: the frame is drawn whole. Measured on busy
// levels under llvmpipe: a pixel drawn in boxes costs about twice one of a whole frame (a tenth
// of the screen in boxes took 1.5 ms to draw, the whole frame 7), so past about half boxes save
// nothing. Set at 0.2 a busy level drew 6-19 % of its frames whole and took 10-20 % more
// processor time, with worst frames 2-3 ms longer; 0.35, 0.5, 0.7 and 0.9 were alike within
// the runs' noise.
constexpr double mostOfScreen = 0.5;
// What drawing one more box costs beyond its pixels (its clear, each layer reaching into it
// drawn once more), in pixels: overlapping boxes are joined when the pixels between them cost
// less. Measured on busy levels under llvmpipe: a draw call about 7 us, a pixel with the layers
// over it about 30 ns, five layers reaching into a box.
constexpr int64_t boxCostInPixels = 1000;

using platform::boxBottom;
using platform::boxBounds;
using platform::boxContains;
using platform::boxesOverlap;
using platform::boxFromCorners;
using platform::boxRight;
using platform::PixelBox;

} // namespace

void cChangedBoxes::start(uint32_t width, uint32_t height)
{
    m_count = 0;
    m_whole = false;
    m_pieces.clear();
    m_pieces.reserve(maxBoxes + 4);
    m_width = int32_t(width);
    m_height = int32_t(height);
    m_screenArea = uint64_t(width) * height;
}

void cChangedBoxes::add(const cFloatBox& box)
{
    if (box.empty() || m_whole)
        return;
    const PixelBox pixels = this->pixels(box);
    if (pixels.width <= 0 || pixels.height <= 0)
        return;
    m_passes = 0;
    settle(pixels);
    if (!m_whole)
        m_whole = double(area()) > mostOfScreen * double(m_screenArea);
}

// Ends within maxPasses, as each step lowers a count that cannot rise again within it, and no
// box ever goes back to an earlier step:
// - the box takes in the boxes it overlaps cheaply, each leaving the list: at most maxBoxes;
// - it is cut once around each box left (a piece lies outside every box cut around before), a
//   piece at most once a box, and cutting stops once the pieces pass maxBoxes (then the box goes
//   uncut): at most maxBoxes * maxBoxes cuts;
// - the pieces are placed in order; once the list is full what remains of them goes as one
//   box, their bounding box, and a join to make room takes two boxes and all they overlap into
//   one: at most maxBoxes + 2 placements, and maxBoxes + 1 boxes taken in by them.
void cChangedBoxes::settle(PixelBox box)
{
    if (!takeIn(box, true) || m_whole)
        return;
    m_pieces.clear();
    m_pieces.push_back(box);
    for (size_t at = 0; at < m_count && !m_whole; ++at)
        cutAround(at);
    if (m_pieces.size() > maxBoxes) {
        m_pieces.clear();
        m_pieces.push_back(box);
    }
    for (size_t next = 0; next < m_pieces.size() && !m_whole; ++next) {
        PixelBox piece = m_pieces[next];
        if (m_count >= maxBoxes) {
            for (size_t rest = next + 1; rest < m_pieces.size(); ++rest)
                piece = boxBounds(piece, m_pieces[rest]);
            next = m_pieces.size();
        }
        place(piece);
    }
    if (m_count > maxBoxes && !m_whole)
        joinCheapestPair();
}

bool cChangedBoxes::takeIn(PixelBox& box, bool cheapOnly)
{
    for (size_t at = 0; at < m_count;) {
        const PixelBox& other = m_boxes[at];
        if (!boxesOverlap(other, box)) {
            ++at;
            continue;
        }
        if (boxContains(other, box))
            return false;
        if (cheapOnly && platform::joiningWaste(other, box) > boxCostInPixels) {
            ++at;
            continue;
        }
        if (!pass())
            return false;
        // The joined box may now overlap boxes passed already.
        box = boxBounds(other, box);
        remove(at);
        at = 0;
    }
    return true;
}

void cChangedBoxes::cutAround(size_t at)
{
    const PixelBox& other = m_boxes[at];
    // Pieces cut off here lie outside the box: those added at the end need no look.
    for (size_t i = 0, left = m_pieces.size(); left > 0 && m_pieces.size() <= maxBoxes; --left) {
        const PixelBox box = m_pieces[i];
        if (!boxesOverlap(other, box)) {
            ++i;
            continue;
        }
        if (!pass())
            return;
        m_pieces.erase(m_pieces.begin() + std::ptrdiff_t(i));
        // What lies outside the other box, in bands above and below it and beside it between.
        const int32_t top = std::max(box.top, other.top), under = std::min(boxBottom(box), boxBottom(other));
        if (box.top < other.top)
            m_pieces.push_back(boxFromCorners(box.left, box.top, boxRight(box), other.top));
        if (boxBottom(other) < boxBottom(box))
            m_pieces.push_back(boxFromCorners(box.left, boxBottom(other), boxRight(box), boxBottom(box)));
        if (box.left < other.left)
            m_pieces.push_back(boxFromCorners(box.left, top, other.left, under));
        if (boxRight(other) < boxRight(box))
            m_pieces.push_back(boxFromCorners(boxRight(other), top, boxRight(box), under));
    }
}

void cChangedBoxes::place(PixelBox box)
{
    if (!pass() || !takeIn(box, false))
        return;
    m_boxes[m_count++] = box;
}

void cChangedBoxes::remove(size_t at)
{
    // In order, so that the boxes are drawn in the order their changes came.
    std::copy(m_boxes.begin() + at + 1, m_boxes.begin() + m_count, m_boxes.begin() + at);
    --m_count;
}

void cChangedBoxes::joinCheapestPair()
{
    const platform::BoxPair cheapest = platform::cheapestPair({m_boxes.data(), m_count});
    const PixelBox both = boxBounds(m_boxes[cheapest.first], m_boxes[cheapest.second]);
    remove(cheapest.second);
    remove(cheapest.first);
    place(both);
}

bool cChangedBoxes::pass()
{
    if (++m_passes <= maxPasses)
        return true;
    gameLogOnce("changed boxes", cNarrowString("Placing a changed box took too long: the frame is drawn whole"));
    m_whole = true;
    return false;
}

uint64_t cChangedBoxes::area() const
{
    uint64_t sum = 0;
    for (size_t i = 0; i < m_count; ++i)
        sum += uint64_t(boxArea(m_boxes[i]));
    return sum;
}

platform::PixelBox cChangedBoxes::pixels(const cFloatBox& box) const
{
    const auto clamp = [](float value, int32_t limit) { return int32_t(std::clamp(value, 0.0f, float(limit))); };
    const float reach = m_lines ? 1.0f : 0.0f;
    const int32_t left = clamp(std::ceil(box.left - cornerRounding) - reach, m_width);
    const int32_t top = clamp(std::ceil(box.top - cornerRounding) - reach, m_height);
    const int32_t right = clamp(std::floor(box.right + cornerRounding) + 1.0f + reach, m_width);
    const int32_t bottom = clamp(std::floor(box.bottom + cornerRounding) + 1.0f + reach, m_height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}
