/*
 * Builds the frame's statistics text in compose from the switched-on figures and the custom lines
 * gathered since the last compose. It then hands that text's bytes and a top-left box to the
 * change search, and draws the text in white with the overlay font.
 */
#include "engine/overlays/cStatisticsOverlay.h"

#include "engine/timer/cTimer.h"
#include "platform/gpu/cOverlayFont.h"

#include <algorithm>
#include <span>
#include <sstream>

void cStatisticsOverlay::addCustomInfo(const std::wstring& text)
{
    // Switched off, custom lines are dropped here, so none pile up unseen.
    if (!m_switches.customInfo)
        return;
    m_customInfo += text;
    m_customInfo += L"\n";
}

void cStatisticsOverlay::compose(uint32_t triangles, uint32_t chunks)
{
    if (!m_switches.fps && !m_switches.cursorPos && !m_switches.triangles && m_customInfo.empty()) {
        m_text.clear();
        return;
    }
    std::wostringstream text;
    if (m_switches.fps) {
        const cTimer* timer = getTimer();
        text << L"FPS: " << (timer ? timer->getFramesPerSecond() : 0.0f) << L"\n";
    }
    if (m_switches.cursorPos)
        text << L"X: " << m_cursor.x << L"\n" << L"Y: " << m_cursor.y << L"\n";
    if (m_switches.triangles)
        text << L"Triangles: " << triangles << L"\n" << L"Chunks: " << chunks << L"\n";
    // A blank line follows the frame rate or the triangle figures; the pointer alone adds none.
    if (m_switches.fps || m_switches.triangles)
        text << L"\n";
    text << m_customInfo;
    m_customInfo.clear();
    m_text = text.str();
}

cRedraw::cOverlayLook cStatisticsOverlay::look(const cOverlayCanvas& canvas) const
{
    // A line of the font's height for each line of the text, and one more.
    const float lines = float(std::count(m_text.begin(), m_text.end(), L'\n') + 1);
    const float lineHeight = canvas.font ? float(canvas.font->lineHeight()) : 0.0f;
    cFloatBox box;
    if (!m_text.empty()) {
        box.add(0.0f, 0.0f);
        // Example: "FPS: 60\n\n" holds two newlines, so lines is 3 and the box is 4 line heights
        // tall, 64 pixels with a 16-pixel font.
        box.add(float(canvas.width), (lines + 1) * lineHeight);
    }
    return {std::as_bytes(std::span(m_text)), box, false};
}

bool cStatisticsOverlay::shown(const cOverlayCanvas& canvas) const
{
    return canvas.font && !m_text.empty();
}

void cStatisticsOverlay::draw(const cOverlayCanvas& canvas)
{
    if (shown(canvas))
        canvas.font->drawText(canvas.device, m_text, 0, 0, int(canvas.width), int(canvas.height), 0xFFFFFFFFu);
}
