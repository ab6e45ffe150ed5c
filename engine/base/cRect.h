/*
 * Stores both corners exactly as given, with no check that left-top lies left of and above
 * right-bottom; makeRect sets them from four edges.
 */
#pragma once
// A rectangle of its left-top and right-bottom corners.
#include "engine/base/cPoint.h"

class cRect {
public:
    cPoint m_leftTop;
    cPoint m_rightBottom;

    cRect() = default;
    cRect(const cPoint& leftTop, const cPoint& rightBottom) : m_leftTop(leftTop), m_rightBottom(rightBottom) {}

    void makeRect(float left, float top, float right, float bottom)
    {
        m_leftTop = {left, top};
        m_rightBottom = {right, bottom};
    }
};
