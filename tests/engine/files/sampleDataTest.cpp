/*
 * Loads the data folder the build produces through a file manager and a resource manager with the
 * resource kinds registered. It checks that settings, a font, curves and configured depths come
 * out as expected. The environment variable set through the fixture points the file manager at
 * that folder before the manager is constructed.
 */
#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/core/resourceKinds.h"
#include "engine/fonts/cFont.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/depthBands.h"
#include "engine/sprites/cCurveFunction.h"
#include "engine/storage/fileManagerFixture.h"

#include <filesystem>
#include <limits>

using namespace filetest;

namespace {

// The data folder the build makes for the game, read as the game reads it.
TEST_F(FileManagerTest, SampleDataLoadsThroughTheFileAndResourceManagers)
{
    const std::string folder = OVENRUSH_BINARY_DIR "/app/Data";
    m_env.set("OVENRUSH_DATA_DIR", folder);
    cFileManager files("Data", "qrf");
    cResourceManager resources;
    registerResourceKinds(resources);

    ASSERT_EQ(files.getPacks().size(), 1u);
    // The curve file exists only inside the single pack, so the curve checks below show that
    // loading reads from the pack.
    EXPECT_FALSE(std::filesystem::exists(folder + "/Packs/curves.crv")) << "the curve lives only in the pack";

    resources.load("Config/Config.ini", 11);
    resources.load("Config/language.ini", 11);
    cWideString value;
    // Files are loaded by mixed-case names and found again by lowercase ones.
    resources.getIniFile("config/config.ini")->value(value, L"Graphics", L"refrashrate");
    EXPECT_EQ(value.str(), L"60");
    resources.getIniFile("config/language.ini")->value(value, L"Localization", L"CodePage");
    EXPECT_EQ(value.str(), L"1252");

    resources.load("Fonts/Main.vnf", 10);
    resources.loadList("Packs", true, 10);
    cFont* font = resources.getFont("Fonts/main.vnf");
    const cGlyph& a = font->getGlyph('A');
    EXPECT_GT(a.right, a.left);
    // The font must give a positive width to a code point above 0xFF, not only to A.
    EXPECT_GT(font->getGlyph(0x0142).width, 0.0f) << "code page 1250 letters are drawn";

    const cCurveFunction* linear = resources.getCurve("Packs/Curves.crv", "Linear");
    // A linear curve maps 0.25 to 0.25; file and curve names are matched without regard to case.
    EXPECT_NEAR(linear->evaluate(0.25f), 0.25f, 1e-5f);
    EXPECT_TRUE(resources.getCurve("packs/curves.crv", "easein")->hasPoints());
}

// The depth each configuration gives its drawable lies in the band of its
// kind: the room's notes to the player over all that stands in it, the
// refusal word with the hints, the level's panels and status bar above them,
// the save notice over every panel and the pointer over everything.
TEST_F(FileManagerTest, EachConfiguredDepthLiesInTheBandOfItsKind)
{
    m_env.set("OVENRUSH_DATA_DIR", OVENRUSH_BINARY_DIR "/app/Data");
    cFileManager files("Data", "qrf");
    cResourceManager resources;
    registerResourceKinds(resources);
    // The cursor band has no band above it, so the largest float stands in as its upper bound.
    const float top = std::numeric_limits<float>::max();
    const struct {
        const char* file;
        const wchar_t* section;
        float band;
        float nextBand;
    } cases[] = {
        {"Config/fx_fly_score.ini", L"COMMON", depthband::kRoomNotes, depthband::kHints},
        {"Config/fx_message.ini", L"COMMON", depthband::kRoomNotes, depthband::kHints},
        {"Config/fx_action_text.ini", L"COMMON", depthband::kHints, depthband::kPanels},
        {"Config/gm_status_panel.ini", L"CLOSING_BOARD", depthband::kPanels, depthband::kNotices},
        {"Config/gm_status_panel.ini", L"RATING", depthband::kPanels, depthband::kNotices},
        {"Config/gm_start_panel.ini", L"COMMON", depthband::kPanels, depthband::kNotices},
        {"Config/gm_continue_panel.ini", L"COMMON", depthband::kPanels, depthband::kNotices},
        {"Config/gm_try_again_panel.ini", L"COMMON", depthband::kPanels, depthband::kNotices},
        {"Config/gm_esc_panel.ini", L"COMMON", depthband::kPanels, depthband::kNotices},
        {"Config/save_notice.ini", L"COMMON", depthband::kNotices, depthband::kCursor},
        {"Config/cursor.ini", L"COMMON", depthband::kCursor, top},
    };
    // Each depth must fall in the half-open range from its band up to the next band, so a value
    // equal to the next band fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        resources.load(c.file, 11);
        const cIniReader* ini = resources.getIniFile(c.file);
        // ASSERT_NE returns from the whole test, so the cases after a file that fails to load are
        // not checked.
        ASSERT_NE(ini, nullptr);
        float depth = -1.0f;
        EXPECT_TRUE(cConfigSection(*ini, cWideString(c.section)).get("deep", depth));
        EXPECT_GE(depth, c.band);
        EXPECT_LT(depth, c.nextBand);
    }
}

} // namespace
