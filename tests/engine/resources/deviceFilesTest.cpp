/*
 * Checks that fonts, curve packs and INI settings are read through the file manager. The first
 * test writes small files into the fixture's data folder and loads them under names in other
 * letter cases; the second loads the built sample data. A missing file throws text that names its
 * path in lower case.
 */
#include "engine/config/cIniFile.h"
#include "engine/files/testByteStream.h"
#include "engine/fonts/cFont.h"
#include "engine/sprites/cCurve.h"
#include "engine/storage/fileManagerFixture.h"

using namespace filetest;

namespace {

// The devices' files, read through the core's file manager.
class DeviceFilesTest : public FileManagerTest {};

TEST_F(DeviceFilesTest, FontsAndCurvesAreReadThroughTheFileManager)
{
    std::string font = "TFVN";
    font += std::string("\x01\x00", 2) + std::string("A\x00", 2) + std::string(20, '\0');
    writeBytes(data("Fonts/Main.vnf"), font);
    writeBytes(data("Packs/Curves.crv"),
               utf16Document("<Curves count=\"1\"><Curve1 name=\"Flat\" point_count=\"1\"><Point1 "
                             "position=\"0,5\"/></Curve1></Curves>"));
    // Made after the files are written and kept alive for the whole test, because the loads below
    // reach the files through it.
    auto files = make();

    cFont f("fonts/main.vnf", 10);
    EXPECT_EQ(f.getGroup(), 10);
    EXPECT_EQ(f.glyphs().count('A'), 1u);
    const cCurve c("packs/curves.crv", 14);
    ASSERT_NE(c.find("FLAT"), nullptr);
    // The only point sits at 0,5, so any input, here 3, evaluates to 5.
    EXPECT_FLOAT_EQ(c.find("flat")->evaluate(3.0f), 5.0f);

    // The message quotes the path in lower case, whatever case it was asked for in.
    EXPECT_EQ(thrownText([] { cFont("Fonts/None.vnf", 0); }), "File \"fonts/none.vnf\" has not found.");
    EXPECT_EQ(thrownText([] { cCurve("None.crv", 0); }), "File \"none.crv\" has not found.");
}

TEST_F(DeviceFilesTest, SampleDataCurvesAndSettingsLoad)
{
    const cFileManager files(cNarrowString(OVENRUSH_BINARY_DIR "/app/Data"), cNarrowString("qrf"));
    const cCurve curves("packs/curves.crv", 14);
    const cCurveFunction* ease = curves.find("EaseIn");
    ASSERT_NE(ease, nullptr);
    EXPECT_FLOAT_EQ(ease->evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ease->evaluate(1.0f), 1.0f);
    EXPECT_LT(ease->evaluate(0.5f), 0.5f);
    ASSERT_NE(curves.find("linear"), nullptr);
    EXPECT_NEAR(curves.find("linear")->evaluate(0.3f), 0.3f, 1e-5f);

    const cIniFile settings("config/config.ini", 11);
    cWideString width;
    settings.value(width, L"Graphics", L"width");
    EXPECT_EQ(width.str(), L"800");
}

} // namespace
