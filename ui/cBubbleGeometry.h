#pragma once
// Where the eleven pieces of a pointer bubble come from in its texture and
// where they go on the screen: a nine-slice frame stretched around the
// content, with the edge on the pointer's side cut in three around the pointer.
#include "engine/base/cPoint.h"
#include "engine/base/cRect.h"

#include <array>
#include <cstdint>

struct cBubbleLayout;

class cBubbleGeometry {
public:
    // Pieces: the nine slices, then the second part of the pointer's edge and the pointer.
    enum ePiece : uint32_t {
        pieceCenter = 0,
        pieceLeft,
        pieceTopLeft,
        pieceTop,
        pieceTopRight,
        pieceRight,
        pieceBottomRight,
        pieceBottom,
        pieceBottomLeft,
        pieceEdgeRest,
        piecePointer,
        pieceCount
    };
    using Rects = std::array<cRect, pieceCount>;

    // Copies the frame and pointer geometry of a layout.
    void takeLayout(const cBubbleLayout& layout);

    // Texture rectangles in pixels; the pointer pieces' are zero without a side.
    Rects textureRects() const;
    // How far along its edge the pointer starts (a).
    float pointerRun() const;
    // The frame's top-left corner when the pointer's tip is at the position.
    cPoint origin(const cPoint& position) const;
    // Each piece's cell on the screen; the pointer pieces' are zero without a side.
    Rects cells(const cPoint& position) const;
    // The edge slice that the pointer's side cuts, or pieceCount without a side.
    ePiece pointerEdge() const;

    int32_t m_side = 0;
    cPoint m_textureSize;
    cPoint m_contentSize{100.0f, 100.0f};
    cRect m_rectCenter;
    cPoint m_slicePointer;
    cPoint m_pointerTipLeft;
    cPoint m_pointerTipRight;
    cPoint m_pointerTipTop;
    cPoint m_pointerTipBottom;
    float m_pointerOffset = 0.0f;
    cPoint m_textPosition;
    float m_textMargin = 0.0f;
};
