#pragma once
// The game object in the asset registry's world, with a sound manager that
// records music and samples (music "plays" until a test ends it) and
// stand-in screens for the states that layers above the game make.
#include "assetFixture.h"
#include "engine/sound/cSoundManager.h"
#include "engine/sound/silentSoundManager.h"
#include "game/cGame.h"
#include "game/cGameScreen.h"

#include <set>

namespace gamestatetest {

class cScriptedSounds : public cSilentSoundManager {
public:
    void playMusic(const cNarrowString& path, bool loop, bool, bool, float) override
    {
        music.push_back(path.str() + (loop ? " loop" : " once"));
        playing = failing.count(path.str()) == 0;
    }
    bool isMusicPlaying() override { return playing; }
    void stopMusic(bool fade) override
    {
        music.push_back(fade ? "stop fading" : "stop");
        playing = false;
    }
    void pauseMusic() override { calls.push_back("pause music"); }
    void resumeMusic() override { calls.push_back("resume music"); }
    void pauseAll() override { calls.push_back("pause samples"); }
    void resumeAll() override { calls.push_back("resume samples"); }
    void stopAll() override { calls.push_back("stop samples"); }
    void playSample(const cNarrowString& path, int32_t) override { samples.push_back(path.str()); }

    std::vector<std::string> music;
    std::vector<std::string> calls;
    std::vector<std::string> samples;
    std::set<std::string> failing;
    bool playing = false;
};

// What a stand-in screen reports and what was asked of it.
struct cScreenScript {
    bool finished = false;
    // By the number of the screen's result type, so a table can also give one
    // that names no result.
    int32_t result = 0;
    int32_t made = 0;
    int32_t lastArgument = -1;
    int32_t focusLost = 0;
    int32_t displayChanged = 0;
    std::vector<std::string> codes;
    // Codes the screen acts on.
    std::set<std::string> acts;
    // Each deletion is noted in the log the test passes.
    std::vector<std::string>* log = nullptr;
    std::string name;
};

template <class Result>
class cStandInScreen : public cResultScreen<Result> {
public:
    explicit cStandInScreen(cScreenScript& script) : m_script(script) {}
    ~cStandInScreen() override
    {
        if (m_script.log)
            m_script.log->push_back("delete " + m_script.name);
    }
    bool isFinished() const override { return m_script.finished; }
    Result getResult() const override { return static_cast<Result>(m_script.result); }
    void onFocusLost() override { ++m_script.focusLost; }
    void onDisplayChanged() override { ++m_script.displayChanged; }
    bool onDeveloperCode(const std::string& code) override
    {
        m_script.codes.push_back(code);
        return m_script.acts.count(code) != 0;
    }

private:
    cScreenScript& m_script;
};

// The argument a screen was made with, as a number (a flag as 1 or 0).
template <class Result, class... tArgs>
cScreenFactory<Result, tArgs...> standIn(cScreenScript& script)
{
    return [&script](cGame&, tArgs... args) {
        ++script.made;
        ((script.lastArgument = static_cast<int32_t>(args)), ...);
        script.finished = false;
        return std::make_unique<cStandInScreen<Result>>(script);
    };
}

class GameStateTest : public assettest::AssetTest {
protected:
    void writeData() override
    {
        // Every logo on its own screen; a comics of two pages.
        gametest::writeBytes(data("Config/logo.ini"),
                             filetest::iniBytes("[COMMON]\nLogoSpeedAppear=0.2\nLogoSpeedDisappear=0.2\n"
                                                "[Logo_1]\npath=Menu/Custom/a.png\nsleep_sec=0.5\nscreen=1\n"
                                                "[Logo_2]\npath=Menu/Custom/b.png\nsleep_sec=0.5\nscreen=2\n"));
        gametest::writeBytes(data("Config/comics.ini"),
                             filetest::iniBytes("[COMICS_1]\npicture_1=Comics/1a.png\npicture_2=Comics/1b.png\n"
                                                "[COMICS_2]\npicture_1=Comics/2a.png\n"
                                                "[COMICS_3]\npicture_1=Comics/3a.png\n"));
    }
    void SetUp() override
    {
        AssetTest::SetUp();
        m_registry.reset();
        m_profile.reset();
        m_sounds = std::make_unique<cScriptedSounds>();
    }
    void TearDown() override
    {
        m_game.reset();
        m_sounds.reset();
        AssetTest::TearDown();
    }
    void makeGame()
    {
        m_game = std::make_unique<cGame>(cNarrowString());
        m_game->setMainMenuFactory(standIn<eMainMenuResult, bool>(m_menu));
        m_game->setLevelFactory(standIn<eLevelResult>(m_level));
        m_game->setShopFactory(standIn<eShopResult>(m_shop));
        m_game->setMiniGameFactory(standIn<eMiniGameResult, int32_t>(m_miniGame));
        m_game->setEndlessMiniGameFactory(standIn<eMiniGameResult, int32_t>(m_endless));
        for (auto* script : {&m_menu, &m_level, &m_shop, &m_miniGame, &m_endless})
            script->log = &m_log;
        m_menu.name = "menu";
        m_level.name = "level";
        m_shop.name = "shop";
        m_miniGame.name = "minigame";
        m_endless.name = "endless";
    }
    // One frame of the game: the timer steps, then the game's update.
    void frame()
    {
        m_logic->tick();
        m_game->update();
    }
    // Enters a state at once.
    void enter(int32_t state)
    {
        m_game->setState(state);
        frame();
        ASSERT_FALSE(m_game->isSwitchPending());
    }

    std::unique_ptr<cScriptedSounds> m_sounds;
    std::unique_ptr<cGame> m_game;
    cScreenScript m_menu, m_level, m_shop, m_miniGame, m_endless;
    std::vector<std::string> m_log;
};

} // namespace gamestatetest
