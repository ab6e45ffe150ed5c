/*
 * Checks cPicture and cText loading and behaviour. It covers automatic filtering chosen from scale
 * and rotation, keys read from an ini section or from a UTF-16 XML document through loadAlt, and
 * show and hide tasks run from update. It also checks the exact names that setJustifyByName and
 * setAlignVerByName accept. Ini text comes from iniOf, and XML from utf16Document wrapped in a
 * cTestByteStream.
 */
#include "engine/config/cTextDocument.h"
#include "ui/cPicture.h"
#include "ui/cText.h"
#include "uiTestSupport.h"

#include <gtest/gtest.h>

using namespace uitest;

TEST(PictureTest, FilteringFollowsScaleAndRotationWhenAutomatic)
{
    const struct {
        float sx, sy, degrees;
        bool filtered;
    } cases[] = {
        {1.0f, 1.0f, 0.0f, false},   {1.0f, 1.0f, 90.0f, false},   {1.0f, 1.0f, -270.0f, false},
        {1.0f, 1.0f, 45.0f, true},   {1.0f, 1.0f, 0.027f, false}, // below the smallest angle that shows
        {1.0f, 1.0f, 0.028f, true},  {1.0f, 1.0f, 89.98f, false}, // this close to the right angle is drawn pixel-exact
        {1.5f, 1.5f, 0.0f, true},    {1.0004f, 1.0f, 0.0f, false}, // x tolerance 0.000488
        {1.0005f, 1.0f, 0.0f, true}, {1.0f, 1.0006f, 0.0f, false}, // y tolerance 0.000651
        {1.0f, 1.0007f, 0.0f, true}, {-1.0f, 1.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        cPicture picture;
        // The flag starts opposite to the expected result, so each case proves automatic filtering
        // wrote it. Right angles (90, −270) and near-1 scales inside the tolerances stay
        // unfiltered, while 45°, scale 1.5 and a mirrored −1 are filtered.
        picture.setFlag(spriteUseFiltering, !c.filtered);
        picture.setAutoFiltering(true);
        picture.setScaleXY({c.sx, c.sy});
        picture.setRotation(c.degrees);
        EXPECT_EQ(picture.testFlag(spriteUseFiltering), c.filtered)
            << "scale " << c.sx << "," << c.sy << " angle " << c.degrees;
    }

    cPicture manual;
    // Without setAutoFiltering a scale of 2 does not touch the flag.
    manual.setScale(2.0f);
    EXPECT_FALSE(manual.testFlag(spriteUseFiltering)) << "without automatic filtering the flag is left alone";
}

TEST(PictureTest, LoadsItsNamesAndAppliesFilteringAfterTheSpriteKeys)
{
    auto ini =
        iniOf("[Pic]\npicture=\"Menu/a.png\"\nshader=\"Shaders/plain.sh\"\nmodel=\"\"\nauto_filtering=1\nscale=2,2\n"
              "model_animation_name=\"wave\"\n"
              "[Two]\npicture=\"a.png\"\npicture1=\"b.png\"\nangle=90\nauto_filtering=1\n");
    cPicture picture;
    // The "scale=2,2" key makes the picture filtered, and the empty model key is accepted.
    picture.load(*ini, L"Pic");
    EXPECT_EQ(picture.getTexture(0).str(), "Menu/a.png");
    EXPECT_EQ(picture.getTexture(1).str(), "") << "a section with only \"picture\" leaves layer 1 empty";
    EXPECT_EQ(picture.getShader().str(), "Shaders/plain.sh");
    EXPECT_TRUE(picture.getAutoFiltering());
    EXPECT_TRUE(picture.testFlag(spriteUseFiltering)) << "scale 2 read by the sprite loader";
    EXPECT_EQ(picture.getType(), 2);

    cPicture second;
    // "Two" has angle 90 with automatic filtering, so it stays unfiltered. Layer 1 comes from
    // picture1.
    second.load(*ini, L"Two");
    EXPECT_EQ(second.getTexture(1).str(), "b.png");
    EXPECT_FALSE(second.testFlag(spriteUseFiltering));
}

TEST(PictureTest, ShowAndHideTasksRunUntilTheyAreDone)
{
    cPicture picture;
    int showCalls = 0;
    int hideCalls = 0;
    // The show task reports done at its first call. The hide task never does.
    picture.setShowTask([&] { return ++showCalls > 0; });
    picture.setHideTask([&] {
        ++hideCalls;
        return false;
    });

    picture.show();
    picture.update();
    picture.update();
    EXPECT_EQ(showCalls, 1) << "a task done at its first call runs once per show";

    picture.hide();
    picture.update();
    picture.update();
    EXPECT_EQ(hideCalls, 2) << "a task that is not done runs every update";

    // Showing and hiding again while the hide task still runs queues no second copy of it.
    for (int i = 0; i < 100; ++i) {
        picture.show();
        picture.hide();
    }
    // Counters are zeroed so the next update counts exactly one queued task of each kind.
    hideCalls = 0;
    showCalls = 0;
    picture.update();
    EXPECT_EQ(hideCalls, 1);
    EXPECT_EQ(showCalls, 1) << "one show task waits, however often the picture was shown";
}

TEST(PictureTest, DocumentNodesCarryTheSameKeysAsSections)
{
    const auto doc = std::make_unique<cTextDocument>(
        "widgets.xml", 0,
        std::make_unique<cTestByteStream>(utf16Document(
            "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<Pic><picture>a.png</picture><picture1>b.png</picture1>"
            "<shader>s.sh</shader><auto_filtering>1</auto_filtering><angle>45</angle></Pic>")));
    cPicture picture;
    // The same keys come from XML nodes, and angle 45 turns filtering on.
    picture.loadAlt(*doc);
    EXPECT_EQ(picture.getTexture(0).str(), "a.png");
    EXPECT_EQ(picture.getTexture(1).str(), "b.png");
    EXPECT_EQ(picture.getShader().str(), "s.sh");
    EXPECT_TRUE(picture.testFlag(spriteUseFiltering));

    const auto textDoc = std::make_unique<cTextDocument>(
        "texts.xml", 0,
        std::make_unique<cTestByteStream>(
            utf16Document("<?xml version=\"1.0\" "
                          "encoding=\"UTF-16\"?>\r\n<T><string>A/nB</string><font>f.vnf</font><texture>f.png</texture>"
                          "<line_spacing>20</line_spacing><align>RIGHT</align><align_ver>TOP</align_ver></T>")));
    cText text;
    text.loadAlt(*textDoc);
    // "/n" is kept as written in the string.
    EXPECT_EQ(text.getString().str(), L"A/nB");
    EXPECT_EQ(text.getFontName().str(), "f.vnf");
    EXPECT_EQ(text.getTexture(0).str(), "f.png");
    EXPECT_EQ(text.getLineSpacing(), 20u);
    EXPECT_EQ(text.getAlign(), alignRight);
    EXPECT_EQ(text.getAlignVer(), alignVerTop);
    EXPECT_EQ(text.getType(), 13);
}

TEST(TextAlignNames, ParsedExactly)
{
    const struct {
        const char* name;
        int32_t align;
        bool justify;
    } horizontal[] = {{"LEFT", alignLeft, false},
                      {"RIGHT", alignRight, false},
                      {"JUSTIFY", alignCenter, true},
                      {"left", alignCenter, false},
                      {"", alignCenter, false}};
    for (const auto& c : horizontal) {
        cText text;
        // Presetting right shows that every name overwrites it. Lowercase, empty or unknown names
        // give center without justify, and JUSTIFY gives center with justify.
        text.setAlign(alignRight);
        text.setJustifyByName(c.name);
        EXPECT_EQ(text.getAlign(), c.align) << c.name;
        EXPECT_EQ(text.getJustify(), c.justify) << c.name;
    }
    const struct {
        const char* name;
        int32_t align;
    } vertical[] = {
        {"CENTER", alignVerCenter}, {"TOP", alignVerTop}, {"BOTTOM", alignVerBottom}, {"MIDDLE", alignVerNone}};
    for (const auto& c : vertical) {
        cText text;
        // MIDDLE is not a center name and gives alignVerNone.
        text.setAlignVerByName(c.name);
        EXPECT_EQ(text.getAlignVer(), c.align) << c.name;
    }
}
