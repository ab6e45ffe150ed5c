/*
 * Draws a speech bubble as its own picture plus eleven child pictures (the pieces) and a text, all
 * parented to this widget. load reads every layout and applies the spec "0L". applyLayoutSpec
 * copies the chosen layout into m_geometry, styles the text, gives each piece its texture slice in
 * setupSlices, and finally calls arrange. arrange asks the geometry for the frame origin and each
 * piece's screen cell at the current position, then anchors the text and stretches the pieces.
 * setPosition, setContentSize and fitToText all re-run arrange, so the pieces follow any change in
 * tip or content.
 */
#include "ui/cBubble.h"

#include "ui/cText.h"

cBubble::cBubble(cWidget* parent) : cPicture(parent), m_text(std::make_unique<cText>(this))
{
    for (auto& piece : m_pieces)
        piece = std::make_unique<cPicture>(this);
}

cBubble::~cBubble()
{
    hide();
    disable();
}

cPicture* cBubble::getPiece(uint32_t piece) const
{
    // An index at or beyond pieceCount yields nullptr instead of reading past the array.
    return piece < cBubbleGeometry::pieceCount ? m_pieces[piece].get() : nullptr;
}

void cBubble::load(const cIniReader& ini, const cWideString& section)
{
    cPicture::load(ini, section);
    m_layouts = cBubbleLayout::readAll(ini);
    m_text->load(ini, section);
    setTransformFlag(transformCentered, false);
    for (uint32_t i = 0; i < cBubbleGeometry::pieceCount; ++i) {
        m_pieces[i]->setTransformFlag(transformCentered, false);
        // Only the nine frame slices are shown here; setupSlices shows or hides the edge-rest and
        // pointer pieces according to the side.
        if (i < cBubbleGeometry::pieceEdgeRest)
            m_pieces[i]->show();
    }
    m_text->show();
    setDepthAll(getDepth());
    // "0L" parses to layout 0 with the pointer on the left and fraction -1, so the layout's own
    // pointer offset applies.
    applyLayoutSpec(cNarrowString("0L"));
}

void cBubble::setPosition(const cPoint& position)
{
    cPicture::setPosition(position);
    arrange();
}

void cBubble::setAlpha(uint8_t alpha)
{
    cPicture::setAlpha(alpha);
    for (const auto& piece : m_pieces)
        piece->setAlpha(alpha);
    m_text->setAlpha(alpha);
}

void cBubble::setDepthAll(float depth)
{
    cPicture::setDepth(depth);
    for (const auto& piece : m_pieces)
        piece->setDepth(depth + 0.01f);
    m_text->setDepth(depth + 0.02f);
}

void cBubble::setPictureAll(const cNarrowString& name)
{
    // The bubble and every piece share one texture, and setupSlices then gives each piece its own
    // rectangle within it.
    setTexture(0, name);
    for (const auto& piece : m_pieces)
        piece->setTexture(0, name);
}

void cBubble::setString(const cWideString& text)
{
    m_text->setString(text);
}

void cBubble::applyLayoutSpec(const cNarrowString& specText)
{
    if (m_layouts.empty())
        return;
    const cLayoutSpec spec = cLayoutSpec::parse(specText);
    // An out-of-range number, including the UINT32_MAX that parse gives for oversized input, falls
    // back to layout 0.
    const cBubbleLayout& layout = m_layouts[spec.layout < m_layouts.size() ? spec.layout : 0];
    m_geometry.m_side = spec.side;
    m_geometry.takeLayout(layout);
    // parse leaves the fraction at -1 when none is given, which is outside 0..1, so the layout's
    // offset is used.
    m_geometry.m_pointerOffset = spec.fraction >= 0.0f && spec.fraction <= 1.0f ? spec.fraction : layout.pointerOffset;
    m_text->setFont(layout.font);
    m_text->setTexture(0, layout.fontTexture);
    m_text->setJustifyByName(layout.alignHor);
    m_text->setAlignVerByName(layout.alignVer);
    m_text->setLineSpacing(layout.lineSpacing);
    m_text->setJustify(layout.justify);
    // The order matters: arrange scales each piece by the texture rectangle that setupSlices sets,
    // so the texture and slices must be in place before arranging.
    setPictureAll(layout.picture);
    setupSlices();
    arrange();
}

void cBubble::setContentSize(const cPoint& size)
{
    m_geometry.m_contentSize = size;
    arrange();
}

void cBubble::fitToText()
{
    // Only the width gains the margin on both sides; for example, text 80 by 20 with margin 6
    // gives content 92 by 20.
    m_geometry.m_contentSize = m_text->getSize() + cPoint(2.0f * m_geometry.m_textMargin, 0.0f);
    arrange();
}

void cBubble::setupSlices()
{
    cRect own;
    own.makeRect(0.0f, 0.0f, 1.0f, 1.0f);
    setLayerTextureRect(0, own);
    const cBubbleGeometry::Rects rects = m_geometry.textureRects();
    for (uint32_t i = 0; i < cBubbleGeometry::pieceCount; ++i)
        m_pieces[i]->setLayerTextureRect(0, rects[i]);
    // Without a side the geometry gives these two pieces zero rectangles, so they are hidden
    // rather than drawn.
    for (uint32_t i : {cBubbleGeometry::pieceEdgeRest, cBubbleGeometry::piecePointer}) {
        if (m_geometry.m_side == bubbleSideNone)
            m_pieces[i]->hide();
        else
            m_pieces[i]->show();
    }
}

void cBubble::arrange()
{
    const cPoint o = m_geometry.origin(getPosition());
    // The text starts at the frame origin plus the layout's text position and the left margin.
    cPoint at = o + m_geometry.m_textPosition + cPoint(m_geometry.m_textMargin, 0.0f);
    const int32_t align = m_text->getAlign();
    const int32_t alignVer = m_text->getAlignVer();
    // The anchor is shifted by the text's measured size according to the alignment codes; for
    // example, width 80 with align 0 adds 40, and align 2 adds 80.
    if (align == 0)
        at.x += m_text->getWidth() / 2.0f;
    else if (align == 2)
        at.x += m_text->getWidth();
    if (alignVer == 0)
        at.y += m_text->getHeight() / 2.0f;
    else if (alignVer == 4)
        at.y += m_text->getHeight();
    m_text->setPosition(at);
    const cBubbleGeometry::Rects cells = m_geometry.cells(getPosition());
    // The edge-rest and pointer pieces are only placed when a side is set, because their cells are
    // zero otherwise.
    for (uint32_t i = 0; i < cBubbleGeometry::pieceCount; ++i)
        if (i < cBubbleGeometry::pieceEdgeRest || m_geometry.m_side != bubbleSideNone)
            placePiece(m_pieces[i].get(), cells[i]);
}

void cBubble::placePiece(cPicture* piece, const cRect& cell)
{
    const cRect& rect = piece->getLayerTextureRect(0);
    const cPoint rectSize = rect.m_rightBottom - rect.m_leftTop;
    const cPoint cellSize = cell.m_rightBottom - cell.m_leftTop;
    // Each piece is centred on its cell and scaled by cell size over slice size: a 16 by 16 slice
    // in a 40 by 16 cell at (100,50) is placed at (112,50) with scale (2.5,1).
    piece->setPosition(cell.m_leftTop + cPoint(cellSize.x / 2.0f, cellSize.y / 2.0f) -
                       cPoint(rectSize.x / 2.0f, rectSize.y / 2.0f));
    piece->setScaleXY(
        {rectSize.x != 0.0f ? cellSize.x / rectSize.x : 0.0f, rectSize.y != 0.0f ? cellSize.y / rectSize.y : 0.0f});
}
