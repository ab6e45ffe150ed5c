/*
 * Checks gameMessageHook and the developer-code key buffer behind it. Every message goes through
 * send, which also requires the hook to return 0 and leave passOn set. The test then reads what
 * the recording sound manager and the current state's screen script received. The key buffer lives
 * outside the fixture, so SetUp clears it before each test. Codes only act when config.ini in the
 * data folder has debug_cheats=1; turnCheatsOn writes that file, and it must run before makeGame.
 */
#include "engine/settings/cSettingsManager.h"
#include "game/developerCodes.h"
#include "game/gameMessageHook.h"
#include "gameStateFixture.h"
#include "platform/window/messages.h"

using namespace gamestatetest;

namespace {

// Set in lParam, this bit marks a key-down that repeats a key already held. Tests send it to check
// that a held key does not act twice.
constexpr int64_t repeatBit = int64_t(1) << 30;

class GameHookTest : public GameStateTest {
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        resetCheatKeys();
    }
    void send(uint32_t message, uint64_t wParam, int64_t lParam = 0)
    {
        bool passOn = true;
        EXPECT_EQ(gameMessageHook(message, wParam, lParam, passOn), 0);
        EXPECT_TRUE(passOn);
    }
    void type(const std::string& keys)
    {
        // The cast through uint8_t keeps characters above 127 from sign-extending into wParam.
        for (char key : keys)
            send(platform::msgKeyDown, static_cast<uint8_t>(key));
    }
    void turnCheatsOn()
    {
        // CodesDoNothingWhileTheSettingIsOff shows the game reads this switch from the data
        // folder's file when it is made. Setting it through the settings manager does not count.
        gametest::writeBytes(data("Config/config.ini"), filetest::iniBytes("[Game]\ndebug_cheats=1\n"));
    }
};

TEST_F(GameHookTest, MessageTable)
{
    makeGame();
    enter(cGame::stateLevel);
    struct Row {
        uint32_t message;
        uint64_t wParam;
        std::vector<std::string> calls;
        int32_t focusLost;
    };
    // Activate with wParam 0 pauses, and both 1 and 2 resume, so any nonzero value counts as
    // active. ActivateApp with 1 does nothing. Each pausing row also adds one focus loss to the
    // level screen.
    const Row rows[] = {
        {platform::msgDestroy, 0, {"stop samples"}, 0},
        {platform::msgActivate, 0, {"pause samples", "pause music"}, 1},
        {platform::msgActivate, 1, {"resume samples", "resume music"}, 0},
        {platform::msgActivate, 2, {"resume samples", "resume music"}, 0},
        {platform::msgActivateApp, 0, {"pause samples", "pause music"}, 1},
        {platform::msgActivateApp, 1, {}, 0},
        {platform::msgSysKeyDown, 'A', {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.message) + " " + std::to_string(row.wParam));
        // Clearing first means each row compares only the calls its own message caused.
        m_sounds->calls.clear();
        m_sounds->music.clear();
        // The focus-loss change is compared as a difference because the count builds up across
        // rows.
        const int32_t before = m_level.focusLost;
        send(row.message, row.wParam);
        EXPECT_EQ(m_sounds->calls, row.calls);
        EXPECT_EQ(m_level.focusLost - before, row.focusLost);
    }
    // Destroy also stops the music with a fade. The table's rows compare only the calls list, so
    // this is checked separately.
    m_sounds->music.clear();
    send(platform::msgDestroy, 0);
    EXPECT_EQ(m_sounds->music, std::vector<std::string>{"stop fading"});

    // After the table the count is 2, one from each pausing row. With the level finished, a third
    // pause adds nothing.
    m_level.finished = true;
    send(platform::msgActivateApp, 0);
    EXPECT_EQ(m_level.focusLost, 2) << "a finished level is not paused again";
    enter(cGame::stateMiniGame);
    send(platform::msgActivateApp, 0);
    EXPECT_EQ(m_miniGame.focusLost, 1);
}

TEST_F(GameHookTest, AltEnterSwitchesTheDisplayOncePerPress)
{
    makeGame();
    enter(cGame::stateMainMenu);
    bool fullscreen = false;
    // Alt+Enter arrives as a system key-down with vkReturn.
    send(platform::msgSysKeyDown, platform::vkReturn);
    getSettingsManager()->getBool(L"Graphics", L"fullscreen", fullscreen);
    EXPECT_TRUE(fullscreen) << "missing counts as a window, as the display and the options read it";
    EXPECT_EQ(m_menu.displayChanged, 1);
    // The same press with the repeat bit set leaves the setting and the display as they were. A
    // fresh press then switches back to a window.
    send(platform::msgSysKeyDown, platform::vkReturn, repeatBit);
    getSettingsManager()->getBool(L"Graphics", L"fullscreen", fullscreen);
    EXPECT_TRUE(fullscreen) << "a held Enter does not switch again";
    send(platform::msgSysKeyDown, platform::vkReturn);
    getSettingsManager()->getBool(L"Graphics", L"fullscreen", fullscreen);
    EXPECT_FALSE(fullscreen);
}

TEST(DeveloperCodes, TheBufferKeepsTheLast30KeysAndStartsOverOnAMatch)
{
    resetCheatKeys();
    // An empty buffer holds 30 '0' characters.
    EXPECT_EQ(getCheatKeys(), std::string(30, '0'));
    // Typing 32 keys pushes out the first two, A and B, so the buffer keeps the last 30.
    for (char key : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234OP"))
        recordCheatKey(key);
    EXPECT_EQ(getCheatKeys(), "CDEFGHIJKLMNOPQRSTUVWXYZ1234OP");
    // A code matches only the newest keys in order. "PO" is reversed, 31 characters is longer than
    // the buffer, and an empty code never matches.
    EXPECT_FALSE(matchCheatCode("PO"));
    EXPECT_FALSE(matchCheatCode(std::string(31, 'P')));
    EXPECT_FALSE(matchCheatCode(""));
    EXPECT_TRUE(matchCheatCode("OP"));
    EXPECT_EQ(getCheatKeys(), std::string(30, '0'));
    EXPECT_FALSE(matchCheatCode("P")) << "a match consumes the keys";
}

TEST_F(GameHookTest, CodesDoNothingWhileTheSettingIsOff)
{
    // The settings copy in the shared folder carries the key too; only the data folder's file counts.
    getSettingsManager()->setBool(L"Game", L"debug_cheats", true);
    makeGame();
    // The flag is false because the data folder's config.ini does not set it.
    ASSERT_FALSE(m_game->areDebugCheatsOn());
    enter(cGame::stateLevel);
    // The level would act on N, so an empty codes list shows the hook never passed the code on.
    m_level.acts = {"N"};
    type("N");
    EXPECT_TRUE(m_level.codes.empty());
    // Samples may be empty, hence the first check before back() is read.
    EXPECT_TRUE(m_sounds->samples.empty() || m_sounds->samples.back() != "sounds/game_interface/cheat.ogg");
}

TEST_F(GameHookTest, CodesGoToTheLevelThenTheMinigameThenTheShop)
{
    turnCheatsOn();
    makeGame();
    ASSERT_TRUE(m_game->areDebugCheatsOn());
    enter(cGame::stateMainMenu);
    m_menu.acts = {"OP"};
    // The main menu receives the code first while it is the current state.
    type("OP");
    EXPECT_EQ(m_menu.codes, std::vector<std::string>{"OP"});
    // Typed in capitals, each letter with its own Shift press.
    for (char key : std::string("OP")) {
        send(platform::msgKeyDown, platform::vkShift);
        send(platform::msgKeyDown, static_cast<uint8_t>(key));
    }
    EXPECT_EQ(m_menu.codes, (std::vector<std::string>{"OP", "OP"}));
    EXPECT_EQ(m_sounds->samples.back(), "sounds/game_interface/cheat.ogg");
    m_sounds->samples.clear();
    // The menu does not act on N, so no cheat sound plays.
    type("N");
    EXPECT_TRUE(m_sounds->samples.empty()) << "no screen for N: nothing, no sound";

    enter(cGame::stateLevel);
    m_level.acts = {"N", "T"};
    // X matches no code. The buffer then ends in T, and the level is offered only T. One sample is
    // counted because samples were cleared after the menu checks.
    type("XT");
    EXPECT_EQ(m_level.codes, std::vector<std::string>{"T"});
    EXPECT_EQ(m_sounds->samples.size(), 1u);
    enter(cGame::stateShop);
    // The shop receives N but does not act on it, so the sample count stays at 1.
    type("N");
    EXPECT_EQ(m_shop.codes, std::vector<std::string>{"N"});
    EXPECT_EQ(m_sounds->samples.size(), 1u) << "the shop does not act on N";
    m_shop.acts = {"M"};
    // The shop acts on M, which adds the second cheat sound.
    type("M");
    EXPECT_EQ(m_sounds->samples.size(), 2u);
}

TEST_F(GameHookTest, HeldKeysDoNotFireAgain)
{
    turnCheatsOn();
    makeGame();
    enter(cGame::stateLevel);
    m_level.acts = {"N"};
    // The first press matches and fires. The five repeats are neither recorded nor matched.
    send(platform::msgKeyDown, 'N');
    for (int i = 0; i < 5; ++i)
        send(platform::msgKeyDown, 'N', repeatBit);
    EXPECT_EQ(m_level.codes.size(), 1u);
    // An empty buffer after the repeats shows the match consumed N and the held presses added
    // nothing.
    EXPECT_EQ(getCheatKeys(), std::string(30, '0'));
}

// R reads the configuration again only after the level that used it is gone.
TEST_F(GameHookTest, ReloadingTheConfigurationWaitsForTheLevelToClose)
{
    turnCheatsOn();
    makeGame();
    enter(cGame::stateLevel);
    // Clearing the calls means the checks that follow see only releases caused by R.
    resources().calls.clear();
    type("R");
    // R only marks the reload. The level screen still exists until the next frame.
    EXPECT_EQ(m_game->getGameplayState() != nullptr, true) << "the level finishes its frame";
    EXPECT_TRUE(resources().callsStarting("release 11").empty());
    EXPECT_EQ(m_sounds->samples.back(), "sounds/game_interface/cheat.ogg");
    m_log.clear();
    const size_t before = resources().calls.size();
    // On the following frame the level is deleted, one release with this prefix is issued,
    // config.ini is loaded again, and the level is made a second time.
    frame();
    ASSERT_EQ(m_log, std::vector<std::string>{"delete level"});
    const auto calls = resources().callsStarting("release 11");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_GT(resources().calls.size(), before);
    EXPECT_TRUE(resources().isLoaded("Config/config.ini")) << "read again";
    EXPECT_EQ(m_level.made, 2) << "the level starts again";

    // In a minigame the same reload rebuilds the screen with its argument unchanged, 1.
    enter(cGame::stateMiniGame);
    type("R");
    frame();
    EXPECT_EQ(m_miniGame.made, 2);
    EXPECT_EQ(m_miniGame.lastArgument, 1);
}

TEST_F(GameHookTest, TheDeveloperKeysSlowTheClockAndFreezeTheScene)
{
    turnCheatsOn();
    makeGame();
    // Each toggle flips between 0.05 and normal speed 1.0. The scaled variant changes the second
    // speed instead.
    m_game->toggleSlowMotion();
    EXPECT_FLOAT_EQ(getTimer()->getSpeed(), 0.05f);
    m_game->toggleSlowMotion();
    EXPECT_FLOAT_EQ(getTimer()->getSpeed(), 1.0f);
    m_game->toggleSlowMotionScaled();
    EXPECT_FLOAT_EQ(getTimer()->getSecondSpeed(), 0.05f);
    m_game->toggleSlowMotionScaled();
    // A frozen scene still lets state switches happen. The final toggle unfreezes before the test
    // ends.
    m_game->toggleFreeze();
    EXPECT_TRUE(m_game->isFrozen());
    enter(cGame::stateMainMenu);
    EXPECT_EQ(m_menu.made, 1) << "states still switch while frozen";
    m_game->toggleFreeze();
}

} // namespace
