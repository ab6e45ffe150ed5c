/*
 * Runs the external font maker on a system TrueType face and checks that the .vnf it writes loads
 * through cFont, with sane glyph rectangles, kerning and baseline offsets, and that its PNG atlas
 * has power-of-two sides. A second test checks the smaller ascii character set and the maker's
 * nonzero exit on bad arguments.
 */
#include "engine/files/fileTestSupport.h"
#include "engine/files/testByteStream.h"
#include "engine/fonts/cFont.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace filetest;

namespace {

// The DejaVu path of common Linux installs; both tests need this face to exist there.
const char* const dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Reads four bytes from at as a big-endian number, as PNG stores its header fields; at + 3 must
// lie inside bytes.
uint32_t bigEndian32(const std::string& bytes, size_t at)
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

// The maker's path comes from the build through OVENRUSH_VNFMAKE and its errors are discarded, so
// only the std::system status tells success (zero) from failure.
int runMaker(const std::string& arguments)
{
    return std::system((std::string(OVENRUSH_VNFMAKE) + " " + arguments + " 2>/dev/null").c_str());
}

TEST(FontMaker, RendersAFontTheReaderLoads)
{
    cTempFolder folder;
    const std::string vnf = folder / "main.vnf", png = folder / "main.png";
    // Arguments in order: face, pixel size, .vnf output, PNG output, and an optional character
    // set.
    ASSERT_EQ(runMaker(std::string(dejaVu) + " 18 " + vnf + " " + png), 0);

    cFont font("fonts/main.vnf", 0, std::make_unique<cTestByteStream>(readBytes(vnf)));
    EXPECT_TRUE(font.isExtended());
    // ASCII, Latin-1 and the Polish and Czech letters of code page 1250.
    for (uint16_t code : {u'A', u'z', u'~', u'é', u'ß', u'ł', u'Ł', u'ż', u'ś', u'Ř', u'ů', u'č', u'€'}) {
        ASSERT_EQ(font.glyphs().count(code), 1u) << code;
        const cGlyph& g = font.getGlyph(code);
        EXPECT_GT(g.width, 0.0f) << code;
        EXPECT_LT(g.left, g.right) << code;
        EXPECT_LT(g.top, g.bottom) << code;
        // Rectangles are fractions of the atlas, so they must stay within 0 to 1.
        EXPECT_GE(g.left, 0.0f);
        EXPECT_LE(g.right, 1.0f);
        EXPECT_LE(g.bottom, 1.0f);
    }
    EXPECT_GT(font.getGlyph(u' ').width, 0.0f);
    EXPECT_EQ(font.glyphs().count(u'\u4E00'), 0u);
    EXPECT_LT(font.getKerning(u'A', u'V'), 0.0f) << "the face's kerning is kept";
    // A larger offsetY puts a glyph lower, so the descender of y must hang below A.
    EXPECT_GT(font.getGlyph(u'y').offsetY, font.getGlyph(u'A').offsetY) << "lower letters hang lower";

    const std::string picture = readBytes(png);
    ASSERT_GT(picture.size(), 24u);
    EXPECT_EQ(picture.substr(1, 3), "PNG");
    // Width and height sit at bytes 16 and 20, inside the IHDR chunk after the 8-byte signature.
    const uint32_t width = bigEndian32(picture, 16), height = bigEndian32(picture, 20);
    // x & (x - 1) clears the lowest set bit, leaving zero only for a single bit: 256 & 255 = 0,
    // while 384 & 383 = 256.
    EXPECT_EQ(width & (width - 1), 0u) << "power-of-two sizes";
    EXPECT_EQ(height & (height - 1), 0u);
    // The glyph of 'A' is about 18 pixels at most in either direction.
    const cGlyph& a = font.getGlyph(u'A');
    // A normalised width times the atlas width gives pixels, e.g. 0.05 × 256 = 12.8, which must
    // stay within the 18-pixel size.
    EXPECT_LE((a.right - a.left) * static_cast<float>(width), 18.0f);
    EXPECT_LE((a.bottom - a.top) * static_cast<float>(height), 18.0f);
}

TEST(FontMaker, CharacterSetsAndBadArguments)
{
    cTempFolder folder;
    const std::string vnf = folder / "a.vnf", png = folder / "a.png";
    ASSERT_EQ(runMaker(std::string(dejaVu) + " 12 " + vnf + " " + png + " ascii"), 0);
    cFont font("a.vnf", 0, std::make_unique<cTestByteStream>(readBytes(vnf)));
    // 95 is the printable ASCII range, space (0x20) through tilde (0x7E).
    EXPECT_EQ(font.glyphs().size(), 95u);

    // An unknown set, a missing face, size zero and a missing PNG path must each exit nonzero.
    EXPECT_NE(runMaker(std::string(dejaVu) + " 12 " + vnf + " " + png + " klingon"), 0);
    EXPECT_NE(runMaker(std::string("/nonexistent.ttf 12 ") + vnf + " " + png), 0);
    EXPECT_NE(runMaker(std::string(dejaVu) + " 0 " + vnf + " " + png), 0);
    EXPECT_NE(runMaker(std::string(dejaVu) + " 12 " + vnf), 0);
}

} // namespace
