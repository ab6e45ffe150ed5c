/*
 * SetUp writes two font files in a small binary glyph format, plus a plain white glyph texture,
 * into the test's data folder; startFonts then opens the screen and loads all three through the
 * resource manager, so it must be called before any text uses the fonts. Glyph rectangles,
 * advances, offsets and kerning are given as fractions of the 100-pixel texture width. The
 * extended format adds a table of per-glyph offsets and a list of kerning pairs after the plain
 * glyph table. Without a GPU, every test of this fixture is skipped.
 */
#pragma once
// A screen with the graphics manager and two tiny bitmap fonts on a 100 by 20
// picture, so that layouts come out in round pixels: "A" is 10 wide, "B" 20,
// the space 6 and "/" 5. The plain font has no glyph offsets; the extended
// one has offsets and a kerning pair A-B of -2 pixels.
#include "engine/fonts/cFont.h"
#include "engine/graphics/graphicsFixture.h"

#include <bit>
#include <string>
#include <vector>

namespace uitest {

// A glyph's rectangle in texture fractions and its advance; offsetX and offsetY are written only
// to the extended file.
struct cFontGlyph {
    uint16_t code;
    float left, top, right, bottom, advance, offsetX, offsetY;
};

// Low byte first, so 0x0102 becomes the bytes 02 01.
inline void putU16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// The float's bit pattern, copied with bit_cast, is written as four bytes, lowest first.
inline void putFloat(std::string& out, float f)
{
    const auto bits = std::bit_cast<uint32_t>(f);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

struct cFontKerning {
    uint16_t first, second;
    float x, y;
};

inline std::string fontBytes(const std::vector<cFontGlyph>& glyphs, bool extended,
                             const std::vector<cFontKerning>& kerning = {})
{
    // A four-character tag, then the glyph count in 16 bits; a count above 65535 would wrap.
    std::string out = "TFVN";
    putU16(out, static_cast<uint16_t>(glyphs.size()));
    for (const cFontGlyph& g : glyphs) {
        putU16(out, g.code);
        // Each glyph entry is its code plus five floats: 2 + 20 = 22 bytes.
        for (float f : {g.left, g.top, g.right, g.bottom, g.advance})
            putFloat(out, f);
    }
    if (!extended)
        return out;
    // Eight zero bytes come before the offset table.
    out += std::string(8, '\0');
    for (const cFontGlyph& g : glyphs) {
        putU16(out, g.code);
        putFloat(out, g.offsetX);
        putFloat(out, g.offsetY);
    }
    // The kerning pairs come last, with no count written before them.
    for (const cFontKerning& k : kerning) {
        putU16(out, k.first);
        putU16(out, k.second);
        putFloat(out, k.x);
        putFloat(out, k.y);
    }
    return out;
}

class FontScreenTest : public graphicstest::GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        if (!platform::gpuAvailable())
            GTEST_SKIP() << "no GL here; run with SDL_VIDEODRIVER=offscreen and Mesa installed";
        // With the 100-pixel width, A's advance of 0.1 is 10 px and the space's 0.06 is 6 px; A's
        // offsetY of 0.1 is seen only in the extended font.
        const std::vector<cFontGlyph> glyphs = {
            {'A', 0.0f, 0.0f, 0.1f, 1.0f, 0.1f, 0.0f, 0.1f},
            {'B', 0.1f, 0.0f, 0.3f, 1.0f, 0.2f, 0.0f, 0.0f},
            {' ', 0.3f, 0.0f, 0.36f, 1.0f, 0.06f, 0.0f, 0.0f},
            {'/', 0.4f, 0.0f, 0.45f, 1.0f, 0.05f, 0.0f, 0.0f},
        };
        filetest::writeBytes(data("Fonts/plain.vnf"), fontBytes(glyphs, false));
        // A kerning x of -0.02 gives the -2 pixel pair A-B.
        filetest::writeBytes(data("Fonts/extended.vnf"), fontBytes(glyphs, true, {{'A', 'B', -0.02f, 0.0f}}));
        writeTexture("Fonts/glyphs.dds", 100, 20, std::vector<uint32_t>(100 * 20, 0xFFFFFFFFu));
    }
    void startFonts()
    {
        startScreen();
        // The extensions are registered before loading, so each file name is loaded as the right
        // resource type.
        m_resources->registerExtension("dds", resourceTexture);
        m_resources->registerExtension("vnf", resourceFont);
        for (const char* name : {"Fonts/plain.vnf", "Fonts/extended.vnf", "Fonts/glyphs.dds"})
            m_resources->load(name, 1);
    }
};

} // namespace uitest
