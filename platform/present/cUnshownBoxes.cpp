#include "platform/present/cUnshownBoxes.h"

#include <algorithm>

namespace platform {

void cUnshownBoxes::addBox(const PixelBox& box)
{
    if (m_whole || box.width <= 0 || box.height <= 0)
        return;
    // A box's layers are drawn one after another under the same scissor: one look is enough.
    if (std::find(m_boxes.begin(), m_boxes.begin() + m_count, box) != m_boxes.begin() + m_count)
        return;
    if (m_count == maxBoxes) {
        m_whole = true;
        return;
    }
    m_boxes[m_count++] = box;
}

void cUnshownBoxes::clear()
{
    m_count = 0;
    m_whole = false;
}

} // namespace platform
