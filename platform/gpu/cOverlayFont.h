#pragma once
// The statistics overlay's font: a bold monospaced face rendered with FreeType, drawn as wide text
// from the top-left of a rectangle, lines broken only at line feeds.
#include "platform/gpu/gpuTypes.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

class cDevice;

class cOverlayFont {
public:
    // height: the character cell in pixels. Throws cGpuError when the font file cannot be loaded.
    cOverlayFont(uint32_t height, bool bold);
    ~cOverlayFont();
    cOverlayFont(const cOverlayFont&) = delete;
    cOverlayFont& operator=(const cOverlayFont&) = delete;

    // Draws over whatever the frame holds; the device's own states are left as they were.
    void drawText(cDevice& device, const std::wstring& text, int left, int top, int right, int bottom, Color color);

    uint32_t lineHeight() const { return m_lineHeight; }

    // The font file: OVENRUSH_OVERLAY_FONT when set, else DejaVu Sans Mono (Bold).
    static std::string fontPath(bool bold);

private:
    struct Glyph {
        int left = 0, top = 0, advance = 0;
        uint32_t width = 0, height = 0;
        std::vector<uint8_t> coverage;
    };
    const Glyph& glyph(char32_t c);

    void* m_library = nullptr;
    void* m_face = nullptr;
    uint32_t m_lineHeight = 0;
    int m_ascender = 0;
    std::map<char32_t, Glyph> m_glyphs;
    uint32_t m_texture = 0;
};

} // namespace platform
