/*
 * Checks how cFont reads little-endian .vnf bytes built field by field with cFontBytes: a header
 * with a glyph count, glyph records, then an optional mark, baseline offsets and kerning pairs.
 * readFont wraps the bytes in a test stream, and loadError returns the const char* that a failed
 * load throws. The tests cover duplicate records, glyphs added on lookup, optional tails that are
 * missing or cut short, and damaged heads or glyph lists.
 */
#include "engine/files/testByteStream.h"
#include "engine/fonts/cFont.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>

namespace {

// Little-endian font file bytes, built field by field.
class cFontBytes {
public:
    // Each writer appends to m_bytes and returns *this, so a whole file builds as one chain.
    cFontBytes& u16(uint16_t v)
    {
        m_bytes += static_cast<char>(v & 0xFF);
        m_bytes += static_cast<char>(v >> 8);
        return *this;
    }
    cFontBytes& f32(float f)
    {
        // bit_cast gives the float's exact IEEE bits, which are then written lowest byte first.
        const uint32_t v = std::bit_cast<uint32_t>(f);
        for (int i = 0; i < 4; ++i)
            m_bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }
    cFontBytes& raw(const std::string& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    // Six bytes: the four-letter tag, then the glyph count.
    cFontBytes& header(uint16_t count) { return raw("TFVN").u16(count); }
    // A 22-byte record: the code, then left, top, right, bottom and width.
    cFontBytes& glyph(uint16_t code, float l, float t, float r, float b, float w)
    {
        return u16(code).f32(l).f32(t).f32(r).f32(b).f32(w);
    }
    // Eight bytes with arbitrary content between the glyphs and the offsets.
    cFontBytes& mark() { return raw("anything"); }
    // A 10-byte record of the code and its x and y offsets.
    cFontBytes& offset(uint16_t code, float x, float y) { return u16(code).f32(x).f32(y); }
    // A 12-byte record for the ordered pair a, b with two values; getKerning returns x and
    // getKerning2 returns y.
    cFontBytes& kerning(uint16_t a, uint16_t b, float x, float y) { return u16(a).u16(b).f32(x).f32(y); }
    const std::string& str() const { return m_bytes; }

private:
    std::string m_bytes;
};

std::unique_ptr<cFont> readFont(const std::string& bytes)
{
    return std::make_unique<cFont>("fonts/test.vnf", 12, std::make_unique<cTestByteStream>(bytes));
}

// Returns an empty string when the font loads; the temporary font is destroyed at once.
std::string loadError(const std::string& bytes)
{
    try {
        readFont(bytes);
    } catch (const char* text) {
        return text;
    }
    return "";
}

TEST(Font, ReadsGlyphsOffsetsAndKerning)
{
    // The trailing five bytes are shorter than a 12-byte kerning record, and the test expects the
    // load to succeed regardless.
    const auto font = readFont(cFontBytes()
                                   .header(3)
                                   .glyph('A', 0.0f, 0.0f, 0.25f, 0.5f, 0.3f)
                                   .glyph('V', 0.25f, 0.0f, 0.5f, 0.5f, 0.28f)
                                   .glyph('A', 0.5f, 0.5f, 0.75f, 1.0f, 0.26f)
                                   .mark()
                                   .offset('A', 0.01f, 0.02f)
                                   .offset(0x0141, 0.03f, 0.04f)
                                   .offset('V', -0.01f, 0.0f)
                                   .kerning('A', 'V', -0.05f, 0.01f)
                                   .kerning('A', 'V', -0.5f, 0.5f)
                                   .kerning('V', 'V', 0.02f, 0.0f)
                                   .raw("short")
                                   .str());
    EXPECT_EQ(font->getKind(), resourceFont);
    EXPECT_EQ(font->getGroup(), 12);
    EXPECT_TRUE(font->isExtended());

    const cGlyph a = font->getGlyph('A');
    EXPECT_FLOAT_EQ(a.left, 0.5f) << "a code given twice keeps the later record";
    EXPECT_FLOAT_EQ(a.bottom, 1.0f);
    EXPECT_FLOAT_EQ(a.width, 0.26f);
    EXPECT_FLOAT_EQ(a.offsetX, 0.01f);
    EXPECT_FLOAT_EQ(a.offsetY, 0.02f);

    const cGlyph l = font->getGlyph(0x0141);
    EXPECT_FLOAT_EQ(l.right, 0.0f) << "an offset for a code without a glyph makes an empty glyph";
    EXPECT_FLOAT_EQ(l.width, 0.0f);
    EXPECT_FLOAT_EQ(l.offsetY, 0.04f);

    EXPECT_FLOAT_EQ(font->getKerning('A', 'V'), -0.05f) << "the first record of a pair wins";
    EXPECT_FLOAT_EQ(font->getKerning2('A', 'V'), 0.01f);
    EXPECT_FLOAT_EQ(font->getKerning('V', 'A'), 0.0f) << "pairs are ordered";
    EXPECT_FLOAT_EQ(font->getKerning2('V', 'A'), 0.0f);
    EXPECT_FLOAT_EQ(font->getKerning('V', 'V'), 0.02f);
}

TEST(Font, MissingGlyphIsAddedAsZeros)
{
    const auto font = readFont(cFontBytes().header(1).glyph('x', 0.1f, 0.2f, 0.3f, 0.4f, 0.5f).str());
    EXPECT_EQ(font->glyphs().size(), 1u);
    EXPECT_EQ(font->glyphs().count('y'), 0u);
    // getGlyph inserts a zeroed glyph for an unknown code, which is why the map grows from one
    // entry to two.
    const cGlyph y = font->getGlyph('y');
    EXPECT_FLOAT_EQ(y.left + y.top + y.right + y.bottom + y.width + y.offsetX + y.offsetY, 0.0f);
    EXPECT_EQ(font->glyphs().size(), 2u);
    EXPECT_FLOAT_EQ(font->getKerning('x', 'y'), 0.0f);
}

TEST(Font, OptionalPartsMayBeMissingOrCut)
{
    const std::string glyphs =
        cFontBytes().header(2).glyph('a', 0, 0, 0.5f, 0.5f, 0.4f).glyph('b', 0.5f, 0, 1, 0.5f, 0.4f).str();
    struct Case {
        std::string bytes;
        bool extended;
        size_t kerning;
        float offsetA;
    };
    // Cases, in order: no glyphs; glyphs only; three stray bytes, shorter than the mark; a mark
    // with nothing after it; one offset, then five bytes short of the next; complete offsets and a
    // kerning pair; and, with a count of zero, a kerning record straight after the mark, which is
    // still read while isExtended stays false.
    const Case cases[] = {
        {cFontBytes().header(0).str(), false, 0, 0.0f},
        {glyphs, false, 0, 0.0f},
        {glyphs + "abc", false, 0, 0.0f},
        {cFontBytes().raw(glyphs).mark().str(), false, 0, 0.0f},
        {cFontBytes().raw(glyphs).mark().offset('a', 0.25f, 0).raw("12345").str(), true, 0, 0.25f},
        {cFontBytes()
             .raw(glyphs)
             .mark()
             .offset('a', 0.25f, 0)
             .offset('b', 0, 0)
             .kerning('a', 'b', 0.125f, 0)
             .raw("x")
             .str(),
         true, 1, 0.25f},
        {cFontBytes().header(0).mark().kerning('a', 'b', 0.125f, 0).str(), false, 1, 0.0f},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto font = readFont(cases[i].bytes);
        EXPECT_EQ(font->isExtended(), cases[i].extended) << i;
        EXPECT_FLOAT_EQ(font->getKerning('a', 'b'), cases[i].kerning ? 0.125f : 0.0f) << i;
        EXPECT_FLOAT_EQ(font->getGlyph('a').offsetX, cases[i].offsetA) << i;
    }
}

TEST(Font, DamagedHeadOrGlyphsFail)
{
    struct Case {
        std::string bytes;
        const char* error;
    };
    // The five-byte head is one byte short of six; a count of 2 followed by one glyph and ten
    // bytes is short of a second 22-byte record; a count of 65535 is followed by a single glyph.
    const Case cases[] = {
        {"", "Error reading head of font."},
        {"TFVN\x01", "Error reading head of font."},
        {cFontBytes().raw("TFVX").u16(0).str(), "Invalid font format."},
        {cFontBytes().raw("tfvn").u16(0).str(), "Invalid font format."},
        {cFontBytes().header(1).str(), "Error reading symbol."},
        {cFontBytes().header(2).glyph('a', 0, 0, 1, 1, 1).raw("0123456789").str(), "Error reading symbol."},
        {cFontBytes().header(0xFFFF).glyph('a', 0, 0, 1, 1, 1).str(), "Error reading symbol."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadError(c.bytes), c.error) << c.bytes.size();
    EXPECT_EQ(std::string(loadError(std::string())), "Error reading head of font.");
    try {
        // A null stream fails the same way as an empty one.
        cFont("none.vnf", 0, nullptr);
        FAIL();
    } catch (const char* text) {
        EXPECT_STREQ(text, "Error reading head of font.");
    }
}

} // namespace
