/*
 * Renders overlay text with FreeType into one image, then draws it over the device's picture. Each
 * character is rasterised once into an 8-bit coverage bitmap and kept in a map. drawText lays
 * those bitmaps out, line by line, into an ARGB image the size of the clipped rectangle. It
 * uploads that image into a texture the font owns and draws it as one blended quad. The FreeType
 * library and face are made in the constructor and freed in the destructor; the texture is made at
 * the first draw that covers a pixel and reused after.
 */
#include "platform/gpu/cOverlayFont.h"

#include "platform/gpu/cDevice.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <cstdlib>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {

std::string cOverlayFont::fontPath(bool bold)
{
    // An empty variable counts as unset, so the built-in path is used.
    if (const char* path = std::getenv("OVENRUSH_OVERLAY_FONT"); path && *path)
        return path;
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
}

cOverlayFont::cOverlayFont(uint32_t height, bool bold)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw cGpuError("Cannot start FreeType.");
    m_library = library;
    FT_Face face = nullptr;
    const std::string path = fontPath(bold);
    // A constructor that throws runs no destructor, so each failure frees by hand what was already
    // made.
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        throw cGpuError("Cannot load the overlay font '" + path + "'.");
    }
    m_face = face;
    // The height is the whole character cell, ascent plus descent.
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_CELL;
    // FreeType sizes are 26.6 fixed point: a 16-pixel cell is requested as 16 << 6 = 1024.
    request.height = FT_Long(height) << 6;
    if (FT_Request_Size(face, &request) != 0) {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        throw cGpuError("The overlay font cannot be sized.");
    }
    m_lineHeight = height;
    // The ascender, also 26.6, is the baseline's distance below the cell's top; drawText places
    // every glyph from it.
    m_ascender = int(face->size->metrics.ascender >> 6);
}

cOverlayFont::~cOverlayFont()
{
    if (m_texture && cDevice::current())
        cDevice::current()->glState().deleteTexture(m_texture);
    FT_Done_Face(static_cast<FT_Face>(m_face));
    FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

const cOverlayFont::Glyph& cOverlayFont::glyph(char32_t c)
{
    auto found = m_glyphs.find(c);
    if (found != m_glyphs.end())
        return found->second;
    Glyph g;
    auto face = static_cast<FT_Face>(m_face);
    // A character that fails to load is cached as an empty glyph with no advance, so it draws
    // nothing, takes no room and is not tried again.
    if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.advance = int(slot->advance.x >> 6);
        g.width = slot->bitmap.width;
        g.height = slot->bitmap.rows;
        g.coverage.resize(size_t(g.width) * g.height);
        // Bitmap rows lie pitch bytes apart, which can exceed the width, so each row is copied on
        // its own into a packed width-by-height block.
        for (uint32_t y = 0; y < g.height; ++y)
            std::copy_n(slot->bitmap.buffer + ptrdiff_t(y) * slot->bitmap.pitch, g.width,
                        g.coverage.data() + size_t(y) * g.width);
    }
    // std::map nodes do not move, so the returned reference stays valid as later characters are
    // added.
    return m_glyphs.emplace(c, std::move(g)).first->second;
}

void cOverlayFont::drawText(cDevice& device, const std::wstring& text, int left, int top, int right, int bottom,
                            Color color)
{
    // The rectangle is clipped to the device; text reaching past its right or bottom edge is cut
    // off, never wrapped.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, int(device.width()));
    bottom = std::min(bottom, int(device.height()));
    if (text.empty() || right <= left || bottom <= top)
        return;
    const int w = right - left, h = bottom - top;
    // The text is laid out into one image over the rectangle, then drawn as one quad.
    std::vector<uint32_t> pixels(size_t(w) * h, 0);
    const uint32_t rgb = color & 0xFFFFFFu, alpha = color >> 24;
    int penX = 0, lineTop = 0;
    bool drew = false;
    for (wchar_t wc : text) {
        if (wc == L'\n') {
            penX = 0;
            lineTop += int(m_lineHeight);
            continue;
        }
        if (wc == L'\r')
            continue;
        const Glyph& g = glyph(char32_t(wc));
        // The baseline lies m_ascender below the line's top, and bitmap_top is the glyph's height
        // above it: with an ascender of 12 and a top of 9, the bitmap starts at row 3.
        const int x0 = penX + g.left, y0 = lineTop + m_ascender - g.top;
        for (uint32_t gy = 0; gy < g.height; ++gy) {
            const int y = y0 + int(gy);
            if (y < 0 || y >= h)
                continue;
            for (uint32_t gx = 0; gx < g.width; ++gx) {
                const int x = x0 + int(gx);
                const uint32_t cover = g.coverage[size_t(gy) * g.width + gx];
                if (x < 0 || x >= w || cover == 0)
                    continue;
                uint32_t& p = pixels[size_t(y) * w + size_t(x)];
                // Alpha is the coverage scaled by the colour's alpha (coverage 128 at alpha 128
                // gives 64); where glyphs overlap, the larger value is kept rather than the two
                // adding up.
                const uint32_t a = std::max(p >> 24, cover * alpha / 255);
                p = a << 24 | rgb;
                drew = true;
            }
        }
        penX += g.advance;
    }
    // Nothing is uploaded or drawn when no pixel was covered, as with text of spaces or text
    // clipped away.
    if (!drew)
        return;

    // Drawn on the picture in immediate mode, GL's state saved and laid back round it; what the
    // device sent is sent again after it.
    cGlState& gl = device.glState();
    device.picture().bindToDraw();
    if (!m_texture)
        glGenTextures(1, &m_texture);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glUseProgram(0);
    // Unit 1 is switched off and unit 0 replaces the fragment's colour, so only the text image
    // decides colour and alpha.
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // On a little-endian host, each ARGB word lies in memory as B, G, R, A bytes, which GL_BGRA
    // reads as they are.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Top and bottom are swapped so y grows downward in pixels, as the rectangle's coordinates do;
    // the image's first row, texture row 0, then lands on the quad's top edge.
    glOrtho(0, double(device.width()), double(device.height()), 0, -1, 1);
    // The device's unit 0 may map its texture's coordinates onto a picture stored at its own size.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2i(left, top);
    glTexCoord2f(1, 0);
    glVertex2i(right, top);
    glTexCoord2f(1, 1);
    glVertex2i(right, bottom);
    glTexCoord2f(0, 1);
    glVertex2i(left, bottom);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    gl.forget();
}

} // namespace platform
