/*
 * Tests the logo sequence, the comics pages and the sample music, logo and comics data on a
 * fixture whose logic frames last 0.1 s. useFile writes an ini file and reloads it into the
 * resource manager, so the next screen built reads the new text. step runs one logic tick and then
 * the screen's own update, the order the frame traces below depend on. The logo tests trace each
 * picture's state frame by frame, and the comics tests count the frames of fades at fixed speeds.
 * The sample tests check that every file the data names exists and that no story caption lies
 * under the Next button.
 */
#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/graphics/cGraphics.h"
#include "engine/resources/cResourceManager.h"
#include "engine/settings/cSettingsManager.h"
#include "game/cComics.h"
#include "game/cLogoPicture.h"
#include "game/cLogoScreen.h"
#include "game/cMusicPlayer.h"
#include "gameStateFixture.h"
#include "platform/gpu/imageDecoders.h"
#include "ui/cExpandingButton.h"
#include "ui/cPicture.h"

#include <filesystem>

using namespace gamestatetest;

namespace {

// Frames of 0.1 s.
class LogoComicsTest : public GameStateTest {
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        // A floor of 5 frames a second lies below the 10 frames a second that 100 ms steps give.
        m_logic->stepMilliseconds = 100;
        m_timer->setMinimumFrameRate(5.0f);
    }
    // The sample data's files as well; the tests that need others write their own.
    void writeData() override
    {
        GameStateTest::writeData();
        // Copies these four files from the build's sample data into the test data folder so the
        // screens that read them find them. Tests that need other contents replace them through
        // useFile.
        for (const char* name :
             {"Config/music.ini", "Config/logo.ini", "Config/comics.ini", "Config/menu_expanding_button.ini"})
            gametest::writeBytes(data(name), gametest::readBytes(OVENRUSH_BINARY_DIR "/app/Data/" + std::string(name)));
    }
    void useFile(const std::string& name, const std::string& text)
    {
        gametest::writeBytes(data(name), filetest::iniBytes(text));
        // The old copy is unloaded under its lowercased name before the new text is loaded into
        // group 11, so the next reader gets the rewritten file.
        getResourceManager()->unloadByName(toLowerAscii(cNarrowString(name)));
        getResourceManager()->load(cNarrowString(name), 11);
    }
    template <class Screen>
    void step(Screen& screen)
    {
        // Logic runs first and then the screen, so each update sees the frame time of this tick.
        m_logic->tick();
        screen.update();
    }
    // One letter a frame per picture: i idle, s start, a appearing, o opaque,
    // d disappearing, f finished.
    static std::string states(const cLogoScreen& screen)
    {
        std::string out;
        // One letter per picture in list order, so "1ai" means screen 1 with the first picture
        // appearing and the second idle.
        for (const auto& picture : screen.getPictures())
            out += "isaod?f"[picture->getState()];
        return out;
    }
};

TEST_F(LogoComicsTest, LogoScreensFollowEachOtherAtAFixedStep)
{
    // Logo_3's empty path stops the reading, so Logo_4 is left out. That leaves two pictures, on
    // screens 1 and 3, and no picture is on screen 2.
    useFile("Config/logo.ini", "[COMMON]\nLogoSpeedAppear=0.2\nLogoSpeedDisappear=0.2\n"
                               "[Logo_1]\npath=Menu/Custom/a.png\nsleep_sec=0.1\nposition_X=400\nposition_Y=300\n"
                               "[Logo_2]\npath=Menu/Custom/b.png\nsleep_sec=0\nscreen=3\n"
                               "[Logo_3]\npath=\nscreen=4\n[Logo_4]\npath=Menu/Custom/c.png\n");
    cLogoScreen screen(nullptr);
    ASSERT_EQ(screen.getPictures().size(), 2u) << "an empty path ends the list";
    EXPECT_EQ(screen.getPictures()[0]->getScreen(), 1u) << "no screen key: the first screen";
    EXPECT_EQ(screen.getPictures()[0]->getPosition().x, 400.0f);
    EXPECT_EQ(screen.getPictures()[0]->getTexture(0).str(), "Menu/Custom/a.png");
    std::vector<std::string> frames;
    // The 30-frame cap stops a sequence that never finishes from looping forever. The expected
    // trace takes 21 frames.
    for (int i = 0; i < 30 && !screen.isFinished(); ++i) {
        step(screen);
        frames.push_back(std::to_string(screen.getCurrentScreen()) + states(screen));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{// Opacity 0, 0.5, 1; 0.1 s opaque; 0.5, 0.
                                                "1si", "1ai", "1ai", "1ai", "1oi", "1oi", "1oi", "1di", "1di", "1di",
                                                // Screen 2 has no pictures and passes in one frame.
                                                "2fi", "3fs",
                                                // sleep_sec 0: opaque for two frames.
                                                "3fa", "3fa", "3fa", "3fo", "3fo", "3fd", "3fd", "3fd", "4ff"}));
    EXPECT_TRUE(screen.isFinished());
}

TEST_F(LogoComicsTest, ASkipFadesTheCurrentScreenOutWithinATenthOfASecond)
{
    useFile("Config/logo.ini", "[COMMON]\nLogoSpeedAppear=1\nLogoSpeedDisappear=1\n"
                               "[Logo_1]\npath=a.png\nsleep_sec=5\n[Logo_2]\npath=b.png\nsleep_sec=5\nscreen=2\n");
    cLogoScreen screen(nullptr);
    // After three frames the first picture is only partway in, with a fade of about 0.1, long
    // before its 5 s opaque time.
    step(screen);
    step(screen);
    step(screen);
    EXPECT_NEAR(screen.getPictures()[0]->getFade(), 0.1f, 1e-4f);
    // skip() cuts the screen short. One frame takes the fade to 0, and the next frame finishes the
    // picture and moves on to screen 2, which starts as usual.
    screen.skip();
    step(screen);
    EXPECT_EQ(screen.getPictures()[0]->getFade(), 0.0f);
    step(screen);
    EXPECT_TRUE(screen.getPictures()[0]->isFinished());
    EXPECT_EQ(screen.getCurrentScreen(), 2u);
    EXPECT_EQ(screen.getPictures()[1]->getState(), cLogoPicture::stateStart) << "the next screen starts normally";
}

TEST_F(LogoComicsTest, NoLogosOrLogosSwitchedOffEndInOneFrame)
{
    // A file with no Logo sections gives no pictures, so the screen finishes on the first frame.
    useFile("Config/logo.ini", "[COMMON]\nLogoSpeedAppear=0\n");
    {
        cLogoScreen screen(nullptr);
        step(screen);
        EXPECT_TRUE(screen.isFinished());
    }
    // With no sleep_sec or speed keys every phase takes no time, and screen 0 is moved to screen
    // 1. Ten frames are enough to run through everything.
    useFile("Config/logo.ini", "[COMMON]\n[Logo_1]\npath=a.png\nscreen=0\n");
    {
        cLogoScreen screen(nullptr);
        EXPECT_EQ(screen.getPictures()[0]->getScreen(), 1u) << "screen 0 would never start";
        for (int i = 0; i < 10; ++i)
            step(screen);
        EXPECT_TRUE(screen.isFinished()) << "times of 0 run in a frame each";
    }
    // With show_logo off the screen finishes at once, and its picture never leaves the idle state.
    getSettingsManager()->setBool(L"Graphics", L"show_logo", false);
    cLogoScreen screen(nullptr);
    step(screen);
    EXPECT_TRUE(screen.isFinished());
    EXPECT_EQ(screen.getPictures()[0]->getState(), cLogoPicture::stateIdle);
}

TEST_F(LogoComicsTest, ComicsPagesAtAFixedStep)
{
    // The gap at picture_4 stops the count at three, so picture_5 is never read.
    useFile("Config/comics.ini", "[COMICS_2]\npicture_1=Comics/a.png\nposition_1=10,20\n"
                                 "picture_2=Comics/b.png\nposition_2=30,40\npicture_3=Comics/c.png\n"
                                 "picture_5=Comics/e.png\n[COMMON]\nposition=1,2\n[BUTTON_NEXT]\nposition=700,550\n");
    // Starting the fade at 0 lets the loop count the frames the fade-in takes to reach 255.
    m_graphics->setFade(0.0f);
    cComics comics(nullptr, 2);
    EXPECT_EQ(comics.getPageCount(), 3);
    EXPECT_EQ(comics.getPictureList(), (std::vector<cNarrowString>{"Comics/a.png", "Comics/b.png", "Comics/c.png"}));
    EXPECT_EQ(comics.getPicture()->getTexture(0).str(), "Comics/a.png");
    EXPECT_EQ(comics.getPicture()->getPosition().y, 20.0f);
    EXPECT_FALSE(comics.isActive()) << "no clicks during the fade-in";
    // 600 a second: 255 after five frames of 0.1 s.
    int frames = 0;
    // The ten-frame cap ends the loop even if the screen never becomes active.
    while (!comics.isActive() && frames < 10) {
        step(comics);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(m_graphics->getFade(), 255.0f);
    comics.nextPage();
    EXPECT_EQ(comics.getPicture()->getTexture(0).str(), "Comics/b.png");
    EXPECT_EQ(comics.getPicture()->getPosition().x, 30.0f);
    comics.nextPage();
    EXPECT_EQ(comics.getPicture()->getTexture(0).str(), "Comics/c.png");
    // The last page shows no transition yet. The next press starts the fade-out instead of moving
    // to a fourth page.
    EXPECT_EQ(comics.getTransition(), eTransition::none);
    comics.nextPage();
    EXPECT_EQ(comics.getTransition(), eTransition::fadeOut);
    // A press during the fade-out leaves the page at 3, as the final check shows.
    comics.nextPage();
    frames = 0;
    // At 800 a second a 0.1 s frame moves the fade by 80, so covering 255 takes 4 frames.
    while (!comics.isFinished() && frames < 10) {
        step(comics);
        ++frames;
    }
    EXPECT_EQ(frames, 4) << "800 a second";
    EXPECT_EQ(comics.getPage(), 3);
}

TEST_F(LogoComicsTest, AComicsWithoutPagesFadesOutOnTheFirstPress)
{
    // With no picture_1 the section has no pages, so the COMMON picture is shown and the first
    // press goes straight to the fade-out.
    useFile("Config/comics.ini", "[COMICS_1]\nvisible=1\n[COMMON]\npicture=Comics/keep.png\n");
    cComics comics(nullptr, 1);
    EXPECT_EQ(comics.getPageCount(), 0);
    EXPECT_EQ(comics.getPicture()->getTexture(0).str(), "Comics/keep.png");
    comics.nextPage();
    EXPECT_EQ(comics.getTransition(), eTransition::fadeOut);
}

} // namespace

namespace {

// The music, logo and comics files of the sample data, and every file they name.
TEST_F(LogoComicsTest, SampleMusicLogosAndComics)
{
    const std::string sample = OVENRUSH_BINARY_DIR "/app/Data/";
    // Loads the sample files into group 11, where the music player, the logo screen and the ini
    // reader below look them up.
    for (const char* name :
         {"Config/music.ini", "Config/logo.ini", "Config/comics.ini", "Config/menu_expanding_button.ini"})
        getResourceManager()->load(cNarrowString(name), 11);
    // Paths in the data are relative to the sample folder, so each one is checked under that
    // folder.
    const auto exists = [&](const cNarrowString& path) { return std::filesystem::exists(sample + path.str()); };
    cMusicPlayer music;
    EXPECT_TRUE(exists(music.getMenuTrack()));
    EXPECT_TRUE(exists(music.getMiniGameTrack()));
    ASSERT_EQ(music.getGameTracks().size(), 3u);
    for (const cNarrowString& track : music.getGameTracks())
        EXPECT_TRUE(exists(track)) << track.str();

    cLogoScreen logo(nullptr);
    // The sample logo sequence ends on screen 2.
    EXPECT_EQ(logo.getLastScreen(), 2u);
    for (const auto& picture : logo.getPictures())
        EXPECT_TRUE(exists(picture->getTexture(0))) << picture->getTexture(0).str();

    // The pages as the comics screen reads them (its button needs the fonts).
    const cIniReader& ini = *getResourceManager()->getIniFile("Config/comics.ini");
    // The expected page counts of COMICS_1 to COMICS_3. Their sum, 7, is the number of pages the
    // caption test checks.
    const size_t pages[] = {2, 3, 2};
    for (int32_t number = 1; number <= 3; ++number) {
        const cConfigSection section(ini, cWideString(L"COMICS_" + std::to_wstring(number)));
        size_t count = 0;
        // Counts pages from picture_1 up to the first key whose name is empty, checking each named
        // file along the way.
        for (; !section.name(numberedKey("picture_", int32_t(count) + 1)).str().empty(); ++count)
            EXPECT_TRUE(exists(section.name(numberedKey("picture_", int32_t(count) + 1))));
        EXPECT_EQ(count, pages[number - 1]);
    }
}

// No caption letter of a story page lies under the Next button: the painted
// letters are dark brown on the caption's cream.
TEST_F(LogoComicsTest, NoStoryCaptionRunsUnderTheNextButton)
{
    const std::string sample = OVENRUSH_BINARY_DIR "/app/Data/";
    getResourceManager()->load(cNarrowString("Config/comics.ini"), 11);
    const cIniReader& ini = *getResourceManager()->getIniFile("Config/comics.ini");
    cPoint next;
    // Reads the Next button's position from the BUTTON_NEXT section. The test stops if no usable x
    // is given.
    cConfigSection(ini, cWideString(L"BUTTON_NEXT")).get("position", next);
    ASSERT_GT(next.x, 0.0f);
    // The caption "Next" on its board, with a little room around it.
    const float halfWidth = 64.0f, halfHeight = 20.0f;
    int checked = 0;
    for (int32_t number = 1; number <= 3; ++number) {
        const cConfigSection section(ini, cWideString(L"COMICS_" + std::to_wstring(number)));
        for (int32_t page = 1; !section.name(numberedKey("picture_", page)).str().empty(); ++page, ++checked) {
            const std::string name = section.name(numberedKey("picture_", page)).str();
            const std::string bytes = gametest::readBytes(sample + name);
            ASSERT_FALSE(bytes.empty()) << name;
            const platform::Image image =
                platform::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            // Requiring a width of 800 keeps the y * width + x index within the decoded rows.
            ASSERT_EQ(image.width, 800u) << name;
            int covered = 0;
            // Scans a 128 by 40 box around the button, as the half sizes give, and masks off the
            // top byte of each pixel before comparing it.
            for (uint32_t y = static_cast<uint32_t>(next.y - halfHeight); y < next.y + halfHeight; ++y)
                for (uint32_t x = static_cast<uint32_t>(next.x - halfWidth); x < next.x + halfWidth; ++x)
                    covered += (image.pixels[y * image.width + x] & 0xFFFFFFu) == 0x5A3418u ? 1 : 0;
            EXPECT_EQ(covered, 0) << name;
        }
    }
    // Seven pages in all, matching the counts 2, 3 and 2, so a page the loop skipped would fail
    // here.
    EXPECT_EQ(checked, 7);
}

} // namespace
