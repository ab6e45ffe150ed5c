/*
 * Computes, for the bubble's eleven pieces, both the source rectangles in the texture and the
 * target cells on screen. takeLayout copies a layout's numbers, and m_side (1 to 4, as in
 * eBubbleSide) picks the edge that carries the pointer. textureRects cuts the texture into nine
 * slices at rectCenter; on each edge the stretch between the centre's start and m_slicePointer
 * holds the pointer art. cells builds a 3 by 3 grid whose middle row and column stretch to
 * m_contentSize, placed at origin() so that the pointer tip lands on the given position. The
 * pointer's edge cell is then split into rest, pointer and plain edge, using pointerRun for the
 * rest's length.
 */
#include "ui/cBubbleGeometry.h"

#include "ui/cBubbleLayout.h"

namespace {

cRect rect(float left, float top, float right, float bottom)
{
    cRect r;
    r.makeRect(left, top, right, bottom);
    return r;
}

} // namespace

void cBubbleGeometry::takeLayout(const cBubbleLayout& layout)
{
    m_textureSize = layout.textureSize;
    m_rectCenter = layout.rectCenter;
    m_slicePointer = layout.slicePointer;
    m_pointerTipLeft = layout.tipLeft;
    m_pointerTipRight = layout.tipRight;
    m_pointerTipTop = layout.tipTop;
    m_pointerTipBottom = layout.tipBottom;
    m_textPosition = layout.textPosition;
    m_textMargin = layout.textMargin;
}

cBubbleGeometry::ePiece cBubbleGeometry::pointerEdge() const
{
    switch (m_side) {
    case 1: return pieceLeft;
    case 2: return pieceRight;
    case 3: return pieceTop;
    case 4: return pieceBottom;
    default: return pieceCount;
    }
}

cBubbleGeometry::Rects cBubbleGeometry::textureRects() const
{
    const float w = m_textureSize.x, h = m_textureSize.y;
    const float cx0 = m_rectCenter.m_leftTop.x, cy0 = m_rectCenter.m_leftTop.y;
    const float cx1 = m_rectCenter.m_rightBottom.x, cy1 = m_rectCenter.m_rightBottom.y;
    const float spx = m_slicePointer.x, spy = m_slicePointer.y;
    Rects r;
    r[pieceCenter] = rect(cx0, cy0, cx1, cy1);
    r[pieceTopLeft] = rect(0, 0, cx0, cy0);
    // Side slices begin at m_slicePointer rather than at the centre's start, because the part
    // before it is the pointer's own art.
    r[pieceTop] = rect(spx, 0, cx1, cy0);
    r[pieceTopRight] = rect(cx1, 0, w, cy0);
    r[pieceLeft] = rect(0, spy, cx0, cy1);
    r[pieceRight] = rect(cx1, spy, w, cy1);
    r[pieceBottomLeft] = rect(0, cy1, cx0, h);
    r[pieceBottom] = rect(spx, cy1, cx1, h);
    r[pieceBottomRight] = rect(cx1, cy1, w, h);
    const ePiece edge = pointerEdge();
    if (edge == pieceCount)
        return r;
    // The rest piece reuses the plain edge's texture, so both stretched parts of the edge look
    // alike.
    r[pieceEdgeRest] = r[edge];
    switch (m_side) {
    case 1: r[piecePointer] = rect(0, cy0, cx0, spy); break;
    case 2: r[piecePointer] = rect(cx1, cy0, w, spy); break;
    case 3: r[piecePointer] = rect(cx0, 0, spx, cy0); break;
    // Only side 4 reaches default, since any side other than 1 to 4 has already returned.
    default: r[piecePointer] = rect(cx0, cy1, spx, h); break;
    }
    return r;
}

float cBubbleGeometry::pointerRun() const
{
    const float ph = m_slicePointer.y - m_rectCenter.m_leftTop.y;
    const float pw = m_slicePointer.x - m_rectCenter.m_leftTop.x;
    if (m_side == 1 || m_side == 2)
        return (m_contentSize.y - ph) * m_pointerOffset;
    if (m_side == 3 || m_side == 4)
        return (m_contentSize.x - pw) * m_pointerOffset;
    return 0.0f;
}

cPoint cBubbleGeometry::origin(const cPoint& p) const
{
    const float cw = m_rectCenter.m_rightBottom.x - m_rectCenter.m_leftTop.x;
    const float ch = m_rectCenter.m_rightBottom.y - m_rectCenter.m_leftTop.y;
    const float a = pointerRun();
    switch (m_side) {
    case 1: return p - cPoint(m_pointerTipLeft.x, a + m_pointerTipLeft.y);
    // The right and bottom tips are measured in texture pixels, so the growth of the middle from
    // cw to the content width is added; for example, cw 50 and content 120 add 70.
    case 2: return p - cPoint(m_contentSize.x - cw + m_pointerTipRight.x, a + m_pointerTipRight.y);
    case 3: return p - cPoint(a + m_pointerTipTop.x, m_pointerTipTop.y);
    case 4: return p - cPoint(a + m_pointerTipBottom.x, m_contentSize.y - ch + m_pointerTipBottom.y);
    default: return p;
    }
}

cBubbleGeometry::Rects cBubbleGeometry::cells(const cPoint& position) const
{
    const cPoint o = origin(position);
    const float cx0 = m_rectCenter.m_leftTop.x, cy0 = m_rectCenter.m_leftTop.y;
    const float wc = m_contentSize.x, hc = m_contentSize.y;
    // Column edges run from 0 through the left border, the stretched content, and the right
    // border's texture width: texture 64 wide with centre 16..48 and content 100 give 0, 16, 116,
    // 132.
    const float xs[4] = {0.0f, cx0, cx0 + wc, cx0 + wc + m_textureSize.x - m_rectCenter.m_rightBottom.x};
    const float ys[4] = {0.0f, cy0, cy0 + hc, cy0 + hc + m_textureSize.y - m_rectCenter.m_rightBottom.y};
    const auto cell = [&](int column, int row) {
        return rect(o.x + xs[column], o.y + ys[row], o.x + xs[column + 1], o.y + ys[row + 1]);
    };
    Rects r;
    r[pieceCenter] = cell(1, 1);
    r[pieceLeft] = cell(0, 1);
    r[pieceTopLeft] = cell(0, 0);
    r[pieceTop] = cell(1, 0);
    r[pieceTopRight] = cell(2, 0);
    r[pieceRight] = cell(2, 1);
    r[pieceBottomRight] = cell(2, 2);
    r[pieceBottom] = cell(1, 2);
    r[pieceBottomLeft] = cell(0, 2);
    const ePiece edge = pointerEdge();
    if (edge == pieceCount)
        return r;
    // The edge's cell in three along its length: rest, pointer, plain edge.
    const float a = pointerRun();
    const cRect whole = r[edge];
    if (m_side == 1 || m_side == 2) {
        const float ph = m_slicePointer.y - cy0;
        // The rest spans length a and the pointer keeps its unstretched texture length, while the
        // plain edge takes whatever remains up to the cell's end.
        const float y0 = whole.m_leftTop.y, y1 = y0 + a, y2 = y1 + ph;
        r[pieceEdgeRest] = rect(whole.m_leftTop.x, y0, whole.m_rightBottom.x, y1);
        r[piecePointer] = rect(whole.m_leftTop.x, y1, whole.m_rightBottom.x, y2);
        r[edge] = rect(whole.m_leftTop.x, y2, whole.m_rightBottom.x, whole.m_rightBottom.y);
    } else {
        const float pw = m_slicePointer.x - cx0;
        const float x0 = whole.m_leftTop.x, x1 = x0 + a, x2 = x1 + pw;
        r[pieceEdgeRest] = rect(x0, whole.m_leftTop.y, x1, whole.m_rightBottom.y);
        r[piecePointer] = rect(x1, whole.m_leftTop.y, x2, whole.m_rightBottom.y);
        r[edge] = rect(x2, whole.m_leftTop.y, whole.m_rightBottom.x, whole.m_rightBottom.y);
    }
    return r;
}
