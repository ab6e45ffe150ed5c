#include "engine/devices/cChangedBoxes.h"

#include <algorithm>
#include <cmath>

namespace {

// Each box is drawn again a pixel wider each way and out to whole pixels: boxes this close
// would share pixels, which a frame drawn layer by layer across its boxes would draw twice.
constexpr float touchingGap = 3.0f;
// The box's corners lie on pixel centres or between them; its pixels are whole.
constexpr float pixelMargin = 1.0f;
// Boxes covering more than this part of the screen: the frame is drawn whole. Measured on busy
// levels under llvmpipe: a pixel drawn in boxes costs about twice one of a whole frame (a tenth
// of the screen in boxes took 1.5 ms to draw, the whole frame 7), so past about half boxes save
// nothing. Set at 0.2 a busy level drew 6-19 % of its frames whole and took 10-20 % more
// processor time, with worst frames 2-3 ms longer; 0.35, 0.5, 0.7 and 0.9 were alike within
// the runs' noise.
constexpr double mostOfScreen = 0.5;

} // namespace

void cChangedBoxes::cBox::add(float x, float y)
{
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
}

void cChangedBoxes::cBox::add(const cBox& box)
{
    if (box.empty())
        return;
    add(box.left, box.top);
    add(box.right, box.bottom);
}

bool cChangedBoxes::cBox::touches(const cBox& box) const
{
    return !empty() && !box.empty() && left <= box.right + touchingGap && box.left <= right + touchingGap &&
           top <= box.bottom + touchingGap && box.top <= bottom + touchingGap;
}

void cChangedBoxes::start(uint32_t width, uint32_t height)
{
    m_count = 0;
    m_whole = false;
    m_width = float(width);
    m_height = float(height);
    m_screenArea = double(width) * double(height);
}

void cChangedBoxes::add(cBox box)
{
    if (box.empty() || m_whole)
        return;
    // A box grown by one it touched may now touch another.
    for (size_t i = 0; i < m_count;) {
        if (m_boxes[i].touches(box)) {
            box.add(m_boxes[i]);
            m_boxes[i] = m_boxes[--m_count];
            i = 0;
        } else {
            ++i;
        }
    }
    if (m_count == maxBoxes) {
        size_t nearest = 0;
        double leastGrowth = 0;
        for (size_t i = 0; i < m_count; ++i) {
            cBox joined = m_boxes[i];
            joined.add(box);
            const double growth = joined.area() - m_boxes[i].area();
            if (i == 0 || growth < leastGrowth) {
                nearest = i;
                leastGrowth = growth;
            }
        }
        box.add(m_boxes[nearest]);
        m_boxes[nearest] = m_boxes[--m_count];
        add(box);
        return;
    }
    m_boxes[m_count++] = box;
    m_whole = area() > mostOfScreen * m_screenArea;
}

double cChangedBoxes::area() const
{
    double sum = 0;
    for (size_t i = 0; i < m_count; ++i)
        sum += m_boxes[i].area();
    return sum;
}

platform::PixelBox cChangedBoxes::pixels(const cBox& box) const
{
    const auto clamp = [](float value, float limit) { return int32_t(std::clamp(value, 0.0f, limit)); };
    const int32_t left = clamp(std::floor(box.left) - pixelMargin, m_width);
    const int32_t top = clamp(std::floor(box.top) - pixelMargin, m_height);
    const int32_t right = clamp(std::ceil(box.right) + pixelMargin, m_width);
    const int32_t bottom = clamp(std::ceil(box.bottom) + pixelMargin, m_height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}
