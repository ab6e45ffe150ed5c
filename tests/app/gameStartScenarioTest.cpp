// The whole game started in this process on the sample data.
#include "gameScenario.h"

#include "engine/settings/cSettingsManager.h"
#include "game/cLogoPicture.h"
#include "game/cLogoScreen.h"
#include "platform/window/cWindow.h"

namespace {

using scenario::GameScenario;

// The quick settings keep the logo off, so the game is expected to reach the main menu on the
// fixed clock alone.
TEST_F(GameScenario, StartsHeadlessAndReachesTheMainMenu)
{
    placeQuickSettings();
    ASSERT_TRUE(start());
    // 600 frames at the default step of 1000/60 ms give the game ten seconds of its own clock to
    // reach the menu.
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }, 600));
    // Thirty frames more before the log and the picture are read back.
    frame(30);
    EXPECT_TRUE(logHas("Initializing logic..."));
    // Something is drawn: the menu is not a black screen.
    const uitest::cScreenShot shot = screenshot();
    // The settings ask for 800 x 600, and the picture read back has that width.
    ASSERT_EQ(shot.width, 800u);
    size_t lit = 0;
    for (uint32_t p : shot.pixels)
        lit += (p & 0x00FFFFFFu) != 0;
    // More than a quarter lit: at 800 x 600 that is over 120000 pixels.
    EXPECT_GT(lit, shot.pixels.size() / 4);
}

// A left click skips the logo shown: the logo takes the press by the
// pointer's route, and the release fades it out.
TEST_F(GameScenario, AClickSkipsTheLogoShown)
{
    std::string settings = quickSettings("0", "800", "600");
    // 11 is the length of "show_logo=0". The whole entry that quickSettings always writes becomes
    // "show_logo=1".
    settings.replace(settings.find("show_logo=0"), 11, "show_logo=1");
    placeSettings(settings);
    ASSERT_TRUE(start());
    // Null until the logo screen exists and one of its pictures is in the showing state.
    const auto shown = [&]() -> cLogoPicture* {
        const cLogoScreen* logos = m_game->getLogoScreen();
        if (!logos)
            return nullptr;
        for (const auto& picture : logos->getPictures())
            if (picture->getState() == cLogoPicture::stateShowing)
                return picture.get();
        return nullptr;
    };
    ASSERT_TRUE(runUntil([&] { return shown() != nullptr; }, 600));
    cLogoPicture* logo = shown();
    // The pointer moves first because pressButton sends the button event at the current cursor
    // position.
    moveTo(100.0f, 100.0f);
    pressButton(true);
    EXPECT_EQ(logo->getState(), cLogoPicture::stateShowing) << "the press alone skips nothing";
    pressButton(false);
    EXPECT_EQ(logo->getState(), cLogoPicture::stateDisappearing);
}

// A window size in the settings file, as the log shows it (empty: as
// written), and what is wrong with it. Each case starts the game anew: a test
// of its own.
struct cWindowSizeCase {
    const char* name;
    std::string width;
    std::string height;
    std::string shown;
    const char* problem;
};

// A function-local static, built once, because the instantiation below needs the count and the
// names before any test runs.
const std::vector<cWindowSizeCase>& windowSizeCases()
{
    // The headless display is 1024 x 768.
    static const char* const tooLarge = "does not fit the display of 1024 x 768";
    static const char* const tooSmall = "is too small to see (less than 320 x 240)";
    static const char* const noSize = "is no size in pixels";
    static const std::vector<cWindowSizeCase> cases = {
        {"TallerThanTheDisplay", "800", "99999999", "", tooLarge},
        {"LargerThanTheDisplay", "5000", "4000", "", tooLarge},
        {"NoWidth", "0", "600", "", tooSmall},
        {"OnePixel", "1", "1", "", tooSmall},
        {"JustTooLow", "800", "239", "", tooSmall},
        // Told as written, never as the number a negative one reads as.
        {"Negative", "800", "-600", "", noSize},
        {"ManyDigits", std::string(5000000, '7'), "600", std::string(24, '7') + "... x 600", noSize}};
    return cases;
}

// The parameter is an index into windowSizeCases().
class WindowSizeScenario : public GameScenario, public ::testing::WithParamInterface<size_t> {};

TEST_P(WindowSizeScenario, AWindowSizeTheDisplayCannotHoldOrTooSmallToSeeFallsBackToTheDefaultAndMends)
{
    const cWindowSizeCase& c = windowSizeCases()[GetParam()];
    placeSettings(quickSettings("0", c.width, c.height));
    ASSERT_TRUE(start());
    // Whatever the file asks for, the window and the picture open at 800 x 600.
    EXPECT_EQ(getGraphics()->getWindow()->clientWidth(), 800u);
    EXPECT_EQ(getGraphics()->getWindow()->clientHeight(), 600u);
    EXPECT_EQ(getGraphics()->getHeight(), 600u);
    frame(3);
    // An empty "shown" means the size is logged as written. For NoWidth the line is "  the window
    // of 0 x 600 is too small to see (less than 320 x 240); 800 x 600 is used". For ManyDigits
    // only the first 24 digits are logged.
    EXPECT_TRUE(logHas("  the window of " + (c.shown.empty() ? c.width + " x " + c.height : c.shown) + " " + c.problem +
                       "; 800 x 600 is used"));
    // Stopping the game leaves the settings file written. It is checked below for the mended size.
    stop();
    // The next start opens as it should without the file being edited.
    const std::string stored = filetest::readBytes(common("config.ini"));
    // substr(2) drops the first two bytes of iniBytes' output, so the encoded entry can be found
    // in mid-file.
    EXPECT_NE(stored.find(filetest::iniBytes("height=\"600\"").substr(2)), std::string::npos);
    EXPECT_NE(stored.find(filetest::iniBytes("width=\"800\"").substr(2)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowSizeScenario, ::testing::Range<size_t>(0, windowSizeCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(windowSizeCases()[info.param].name);
                         });

// A settings file cut short, or holding only some keys, starts the game as
// the data folder's defaults would (v-sync on), and the file written at the
// end holds every key again.
TEST_F(GameScenario, ADamagedOrPartialSettingsFileStartsOnTheDefaultsAndKeepsEveryKey)
{
    // The full file in the form the checks below expect the game to write, with quoted values. The
    // first two cases are cut from it.
    const std::string written =
        filetest::iniBytes("[Game]\nwindow_title=\"Ovenrush\"\napp_folder=\"Ovenrush\"\ndebug_cheats=\"0\"\n\n"
                           "[Graphics]\nwidth=\"800\"\nheight=\"600\"\ncolorbit=\"32\"\nrefrashrate=\"60\"\n"
                           "v_sync=\"0\"\nfullscreen=\"0\"\nreserve_sprite_count=\"1024\"\nshow_logo=\"0\"\n\n"
                           "[Sound]\nmusic_volume=\"80\"\nsound_volume=\"80\"\n\n"
                           "[Statistics]\nuse=\"1\"\nrating_time_step=\"30\"\n");
    const struct {
        const char* what;
        std::string bytes;
        bool keptAside;
    } cases[] = {
        {"cut short mid-entry",
         written.substr(0,
                        written.find(filetest::iniBytes("v_sync=\"0").substr(2)) + 2 * (std::size("v_sync=\"0") - 1)),
         true},
        {"cut to an odd length", written.substr(0, written.size() - 3), true},
        {"only some keys", filetest::iniBytes("[Graphics]\nwidth=\"800\"\nheight=\"600\"\n"), false},
        {"a refresh rate of 0 and v_sync 7",
         filetest::iniBytes("[Graphics]\nwidth=\"800\"\nheight=\"600\"\nrefrashrate=\"0\"\nv_sync=\"7\"\n"), false},
    };
    const char* const keys[] = {"window_title",
                                "app_folder",
                                "debug_cheats",
                                "width",
                                "height",
                                "colorbit",
                                "refrashrate",
                                "v_sync",
                                "fullscreen",
                                "reserve_sprite_count",
                                "mouse_mul",
                                "show_triangles",
                                "show_fps",
                                "show_cursor_pos",
                                "show_custom_info",
                                "show_logo",
                                "music_volume",
                                "sound_volume",
                                "use",
                                "rating_time_step"};
    // The shared root is wiped for each case, so a log line or a config.ini.bad from an earlier
    // case cannot satisfy this one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(m_folder.common());
        std::filesystem::create_directories(m_folder.common());
        filetest::writeBytes(common("config.ini"), c.bytes);
        ASSERT_TRUE(start());
        frame(3);
        uint32_t vSync = 0, rate = 0;
        getSettingsManager()->getULong(L"Graphics", L"v_sync", vSync);
        getSettingsManager()->getULong(L"Graphics", L"refrashrate", rate);
        // v_sync is 1 and the refresh rate 60 in every case. The damaged files are not taken, the
        // partial file lacks both keys, and the fourth case's 7 and 0 give way to the same values.
        EXPECT_EQ(vSync, 1u);
        EXPECT_EQ(rate, 60u);
        EXPECT_EQ(logHas("could not be read; kept as"), c.keptAside);
        // The out-of-range line is expected only where the bytes hold refrashrate="0, which is the
        // fourth case.
        EXPECT_EQ(logHas("Out of range: key \"refrashrate\" of $common$/config.ini [Graphics]: \"0\"; 60 is used"),
                  c.bytes.find(filetest::iniBytes("refrashrate=\"0").substr(2)) != std::string::npos);
        stop();
        if (c.keptAside) {
            // The file that could not be read is kept aside byte for byte.
            EXPECT_EQ(filetest::readBytes(common("config.ini.bad")), c.bytes);
        }
        const std::string stored = filetest::readBytes(common("config.ini"));
        EXPECT_NE(stored.find(filetest::iniBytes("v_sync=\"1\"").substr(2)), std::string::npos);
        // Each key must show as a whole entry, a newline before it and =" after, even a key no
        // case wrote, such as mouse_mul.
        for (const char* key : keys)
            EXPECT_NE(stored.find(filetest::iniBytes(std::string("\n") + key + "=\"").substr(2)), std::string::npos)
                << key;
    }
}

} // namespace
