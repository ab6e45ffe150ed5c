#include "engine/devices/cChangedBoxes.h"

#include <algorithm>

namespace {

// Each box is drawn again a pixel wider each way: boxes this close would share pixels.
constexpr float touchingGap = 2.0f;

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

void cChangedBoxes::add(cBox box)
{
    if (box.empty())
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
    if (m_count < maxBoxes) {
        m_boxes[m_count++] = box;
        return;
    }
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
}

double cChangedBoxes::area() const
{
    double sum = 0;
    for (const cBox& box : boxes())
        sum += box.area();
    return sum;
}
