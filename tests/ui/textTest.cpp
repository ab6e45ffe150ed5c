#include "fontFixture.h"
#include "ui/cPicture.h"
#include "ui/cText.h"
#include "uiTestSupport.h"

#include <functional>
#include <vector>

using namespace uitest;

namespace {

// Where a glyph picture draws, unscaled and unturned: its left and right edges
// and its vertical centre.
struct cSpan {
    float left, right, middle;
};

cSpan spanOf(const cPicture& glyph)
{
    const cRect& rect = glyph.getLayerTextureRect(0);
    const cPoint size = rect.m_rightBottom - rect.m_leftTop;
    const cPoint at = glyph.getPosition() - glyph.getTransformOrigin();
    if (glyph.testTransformFlag(transformCentered))
        return {at.x - size.x / 2.0f, at.x + size.x / 2.0f, at.y};
    return {at.x, at.x + size.x, at.y + size.y / 2.0f};
}

std::vector<cSpan> spans(const cText& text)
{
    std::vector<cSpan> out;
    for (const cPicture* glyph : text.getGlyphs())
        out.push_back(spanOf(*glyph));
    return out;
}

class TextTest : public FontScreenTest {
protected:
    std::unique_ptr<cText> text(const std::string& keys, const char* font = "Fonts/plain.vnf")
    {
        m_ini =
            iniOf(std::string("[T]\ntexture=\"Fonts/glyphs.dds\"\nfont=\"") + font + "\"\nposition=200,100\n" + keys);
        auto t = std::make_unique<cText>();
        t->load(*m_ini, L"T");
        t->update();
        return t;
    }
    std::unique_ptr<cIniFile> m_ini;
};

void expectSpans(const std::vector<cSpan>& actual, const std::vector<cSpan>& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].left, expected[i].left, 0.01f) << what << ", glyph " << i;
        EXPECT_NEAR(actual[i].right, expected[i].right, 0.01f) << what << ", glyph " << i;
        EXPECT_NEAR(actual[i].middle, expected[i].middle, 0.01f) << what << ", glyph " << i;
    }
}

} // namespace

TEST_F(TextTest, LinesAreLaidOutByAlignment)
{
    startFonts();
    const struct {
        const char* keys;
        std::vector<cSpan> glyphs;
        cPoint size;
    } cases[] = {
        // "AB" is 30 wide, "A" 10; lines 20 apart, the first one's centre on the position.
        {"string=\"AB/nA\"\nline_spacing=20\n", {{185, 195, 100}, {195, 215, 100}, {195, 205, 120}}, {30, 40}},
        {"string=\"AB/nA\"\nline_spacing=20\nalign=\"LEFT\"\n",
         {{200, 210, 100}, {210, 230, 100}, {200, 210, 120}},
         {30, 40}},
        {"string=\"AB/nA\"\nline_spacing=20\nalign=\"RIGHT\"\n",
         {{170, 180, 100}, {180, 200, 100}, {190, 200, 120}},
         {30, 40}},
        {"string=\"AB/nA\"\nline_spacing=20\nalign_ver=\"TOP\"\n",
         {{185, 195, 110}, {195, 215, 110}, {195, 205, 130}},
         {30, 40}},
        {"string=\"AB/nA\"\nline_spacing=20\nalign_ver=\"BOTTOM\"\n",
         {{185, 195, 70}, {195, 215, 70}, {195, 205, 90}},
         {30, 40}},
        {"string=\"AB/nA\"\nline_spacing=20\nalign_ver=\"CENTER\"\n",
         {{185, 195, 90}, {195, 215, 90}, {195, 205, 110}},
         {30, 40}},
        // Justified: a line without spaces starts at the block's left edge...
        {"string=\"AB/nBBB\"\nline_spacing=10\njustify=1\n",
         {{170, 180, 100}, {180, 200, 100}, {170, 190, 110}, {190, 210, 110}, {210, 230, 110}},
         {60, 20}},
        // ...and a line with spaces is widened to the block: the space grows from 6 to 30.
        {"string=\"A B/nBBB\"\nline_spacing=10\nalign=\"JUSTIFY\"\n",
         {{170, 180, 100}, {192, 198, 100}, {210, 230, 100}, {170, 190, 110}, {190, 210, 110}, {210, 230, 110}},
         {60, 20}},
        // A character the font lacks takes no width and makes no picture; a lone "/" is a character.
        // The line is 25 wide: centred, it starts on a whole pixel, not half-way into one.
        {"string=\"AxA/\"\n", {{188, 198, 100}, {198, 208, 100}, {208, 213, 100}}, {25, 0}},
        {"string=\"\"\nline_spacing=20\n", {}, {0, 20}},
    };
    for (const auto& c : cases) {
        auto t = text(c.keys);
        expectSpans(spans(*t), c.glyphs, c.keys);
        EXPECT_FLOAT_EQ(t->getSize().x, c.size.x) << c.keys;
        EXPECT_FLOAT_EQ(t->getSize().y, c.size.y) << c.keys;
    }
}

TEST_F(TextTest, ExtendedFontsPlaceGlyphsByTheirOffsetsAndKerning)
{
    startFonts();
    // "AB" measures 10 + 20 - 2 of kerning; the block is centred on x 200. The
    // first glyph's half height (10) lifts the line; A's offset moves it 2 down.
    auto t = text("string=\"AB\"\n", "Fonts/extended.vnf");
    expectSpans(spans(*t), {{186, 196, 102}, {194, 214, 100}}, "AB");
    EXPECT_FLOAT_EQ(t->getWidth(), 28.0f);

    auto empty = text("string=\"\"\n", "Fonts/extended.vnf");
    EXPECT_TRUE(empty->getGlyphs().empty()) << "an empty string asks the font for no glyph";
}

TEST_F(TextTest, ChangesMarkTheLayoutAndTheNextUpdateRebuildsIt)
{
    startFonts();
    auto t = text("string=\"AB/nA\"\nline_spacing=20\ndeep=5\n");
    const std::list<cPicture*> before = t->getGlyphs();
    float depth = 5.0f;
    for (const cPicture* glyph : before) {
        EXPECT_NEAR(glyph->getDepth(), depth, 0.0001f) << "depths rise by 0.01 per picture, across lines";
        depth += 0.01f;
    }

    t->setString(L"AB/nA");
    t->setAlign(alignCenter);
    t->update();
    EXPECT_EQ(t->getGlyphs(), before) << "nothing changed, nothing rebuilt";

    t->setLineSpacing(30);
    EXPECT_FLOAT_EQ(t->getSize().y, 60.0f);
    t->update();
    expectSpans(spans(*t), {{185, 195, 100}, {195, 215, 100}, {195, 205, 130}}, "spacing 30");

    t->setAlign(alignLeft);
    EXPECT_FLOAT_EQ(t->getWidth(), 30.0f) << "the width is measured without a rebuild";
    t->setString(L"B");
    EXPECT_FLOAT_EQ(t->getWidth(), 20.0f);
    t->update();
    expectSpans(spans(*t), {{200, 220, 100}}, "B, left");

    t->setPosition({50, 60});
    expectSpans(spans(*t), {{50, 70, 60}}, "glyphs move with the text");
    t->setAlpha(128);
    t->setScale(2.0f);
    EXPECT_EQ(t->getGlyphs().front()->getVertexAlpha(0), 128);
    EXPECT_FLOAT_EQ(t->getGlyphs().front()->getScale().x, 2.0f);
    EXPECT_TRUE(t->getGlyphs().front()->testFlag(spriteUseFiltering)) << "glyphs filter automatically once scaled";
}

// A changed layout mode or size lays the text out again; the glyphs stay where
// the text's keys put them. The same value again changes nothing.
TEST_F(TextTest, TheLayoutModeAndTheSizeLayTheTextOutAgainAndMoveNoGlyph)
{
    startFonts();
    auto t = text("string=\"AB/nA\"\nline_spacing=20\nalign=\"RIGHT\"\n");
    const std::vector<cSpan> laidOut = {{170, 180, 100}, {180, 200, 100}, {190, 200, 120}};
    const struct {
        const char* what;
        std::function<void(cText&)> change;
        bool again;
    } cases[] = {
        {"mode 0, as it starts", [](cText& x) { x.setLayoutMode(0); }, false},
        {"mode 3", [](cText& x) { x.setLayoutMode(3); }, true},
        {"mode 3 again", [](cText& x) { x.setLayoutMode(3); }, false},
        {"size 20", [](cText& x) { x.setSize(20); }, true},
        {"size 20 again", [](cText& x) { x.setSize(20); }, false},
    };
    for (const auto& c : cases) {
        // A glyph touched by hand tells whether the glyphs were built again.
        t->getGlyphs().front()->setAlpha(7);
        c.change(*t);
        t->update();
        EXPECT_EQ(t->getGlyphs().front()->getVertexAlpha(0) != 7, c.again) << c.what;
        expectSpans(spans(*t), laidOut, c.what);
    }
    EXPECT_EQ(t->getLayoutMode(), 3);
    EXPECT_EQ(t->getTextSize(), 20);
    EXPECT_FLOAT_EQ(t->getExtent(), 20.0f);
    EXPECT_EQ(t->getAlign(), alignRight) << "the file's alignment holds";
}

TEST_F(TextTest, MissingResourcesAndOddCharacters)
{
    startFonts();
    cText unnamed;
    unnamed.setString(L"AB");
    unnamed.show();
    unnamed.update();
    EXPECT_TRUE(unnamed.getGlyphs().empty()) << "a text that names no font draws nothing";
    EXPECT_FLOAT_EQ(unnamed.getWidth(), 0.0f);

    auto t = text(std::string("string=\"A\"\n"));
    t->setString(cWideString(std::wstring(L"A") + wchar_t(0x1F600) + L"A"));
    t->update();
    EXPECT_EQ(t->getGlyphs().size(), 2u) << "a character beyond the font's 16-bit codes has no glyph";

    t->setFont("Fonts/absent.vnf");
    EXPECT_EQ(thrownText([&] { t->update(); }), "Resource 'Fonts/absent.vnf' is not loaded.");
}
