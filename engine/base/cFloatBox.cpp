/*
 * Grows the box to cover a point or another box; from the empty start, the first point sets all
 * four edges.
 */
#include "engine/base/cFloatBox.h"

#include <algorithm>

void cFloatBox::add(float x, float y)
{
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
}

void cFloatBox::add(const cFloatBox& box)
{
    if (box.empty())
        return;
    add(box.left, box.top);
    add(box.right, box.bottom);
}
