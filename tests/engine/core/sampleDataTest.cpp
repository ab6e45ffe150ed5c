/*
 * Loads the data folder produced by the build through a cFileManager and a cResourceManager with
 * the device resources registered, as the game does. It then checks settings from two ini files,
 * glyphs from a font, and curves that exist only inside the one pack.
 */
#include "engine/core/cIniReader.h"
#include "engine/core/cResourceManager.h"
#include "engine/devices/cCurveFunction.h"
#include "engine/devices/cFont.h"
#include "engine/devices/deviceResources.h"
#include "fileManagerFixture.h"

#include <filesystem>

using namespace filetest;

namespace {

// The data folder the build makes for the game, read as the game reads it.
TEST_F(FileManagerTest, SampleDataLoadsThroughTheFileAndResourceManagers)
{
    const std::string folder = OVENRUSH_BINARY_DIR "/app/Data";
    // The file manager is pointed at the build's data folder through this environment variable
    // before it is constructed.
    m_env.set("OVENRUSH_DATA_DIR", folder);
    cFileManager files("Data", "qrf");
    cResourceManager resources;
    registerDeviceResources(resources);

    ASSERT_EQ(files.getPacks().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder + "/Packs/curves.crv")) << "the curve lives only in the pack";

    resources.load("Config/Config.ini", 11);
    resources.load("Config/language.ini", 11);
    cWideString value;
    // The file was loaded with capitals, and a lower-case path still finds it, so resource names
    // match without regard to case.
    resources.getIniFile("config/config.ini")->value(value, L"Graphics", L"refrashrate");
    EXPECT_EQ(value.str(), L"60");
    resources.getIniFile("config/language.ini")->value(value, L"Localization", L"CodePage");
    EXPECT_EQ(value.str(), L"1252");

    resources.load("Fonts/Main.vnf", 10);
    resources.loadList("Packs", true, 10);
    cFont* font = resources.getFont("Fonts/main.vnf");
    const cGlyph& a = font->getGlyph('A');
    EXPECT_GT(a.right, a.left);
    // 0x0142 lies outside the basic Latin range, so a positive width shows the font covers these
    // letters too.
    EXPECT_GT(font->getGlyph(0x0142).width, 0.0f) << "code page 1250 letters are drawn";

    const cCurveFunction* linear = resources.getCurve("Packs/Curves.crv", "Linear");
    EXPECT_NEAR(linear->evaluate(0.25f), 0.25f, 1e-5f);
    // Both the path and the curve name are given in different case from the loads above.
    EXPECT_TRUE(resources.getCurve("packs/curves.crv", "easein")->hasPoints());
}

} // namespace
