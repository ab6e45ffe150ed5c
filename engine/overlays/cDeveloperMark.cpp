#include "engine/overlays/cDeveloperMark.h"

#include "platform/gpu/cOverlayFont.h"

#include <span>

cRedraw::cOverlayLook cDeveloperMark::look(const cOverlayCanvas& canvas) const
{
    // The mark's line and its shadow at the bottom-left, with room to spare.
    const float lineHeight = canvas.font ? float(canvas.font->lineHeight()) : 0.0f;
    cFloatBox box;
    box.add(0.0f, float(canvas.height) - 2 * lineHeight - 8.0f);
    box.add(float(canvas.width), float(canvas.height));
    return {std::as_bytes(std::span(m_text)), box, false};
}

bool cDeveloperMark::shown(const cOverlayCanvas& canvas) const
{
    return canvas.font && !m_text.empty();
}

void cDeveloperMark::draw(const cOverlayCanvas& canvas)
{
    if (!shown(canvas))
        return;
    // Yellow on a dark shadow reads on any picture, a black fade included.
    constexpr int margin = 4;
    const int width = static_cast<int>(canvas.width), height = static_cast<int>(canvas.height);
    const int top = height - static_cast<int>(canvas.font->lineHeight()) - margin;
    canvas.font->drawText(canvas.device, m_text, margin + 1, top + 1, width, height, 0xFF000000u);
    canvas.font->drawText(canvas.device, m_text, margin, top, width, height, 0xFFFFE040u);
}
