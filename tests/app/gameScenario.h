#pragma once
// The whole game in this process, as a player meets it: the real engine on
// the sample data folder (headless), the game object with the program's
// screens, shared and per-user roots in a temporary folder, and a clock that
// moves a fixed step each frame. A test injects mouse and key events, runs
// frames until something shows, and reads back the screen, the logs and the
// save file.
#include "engine/base/cRandom.h"
#include "engine/core/cRerode.h"
#include "engine/files/testRoots.h"
#include "engine/graphics/cGraphics.h"
#include "engine/input/cInputManager.h"
#include "engine/scene/cLogicManager.h"
#include "engine/sprites/cSprite.h"
#include "engine/storage/fileManagerFixture.h"
#include "game/cGame.h"
#include "game/cSaveFile.h"
#include "game/gameMessageHook.h"
#include "platform/clock/clock.h"
#include "platform/gpu/cDevice.h"
#include "platform/input/inputEvents.h"
#include "platform/window/messages.h"
#include "registerScreens.h"
#include "savedGame.h"
#include "screens/cShopScreen.h"
#include "ui/goldenImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace scenario {

class GameScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_env.set("SDL_VIDEODRIVER", "offscreen");
        m_env.set("ALSOFT_DRIVERS", "null");
        m_env.set("ALSOFT_LOGLEVEL", "0");
        m_env.set("OVENRUSH_UNLIMITED_FPS", "1");
        std::filesystem::create_directories(m_folder.common());
        std::filesystem::create_directories(m_folder.user());
        platform::setMillisecondSource([this] { return static_cast<uint32_t>(m_nowMs); });
        // The game's processor time stands still: a load's steps come by the fixed clock alone.
        platform::setThreadCpuSource([] { return uint64_t(0); });
        inputtest::drainQueue();
    }
    void TearDown() override
    {
        stop();
        platform::setMillisecondSource({});
        platform::setThreadCpuSource({});
        inputtest::drainQueue();
    }

    // Before start: a save file, or settings lines that replace the sample's
    // (the settings manager reads the shared root's copy first).
    void placeSave(const std::string& bytes) { filetest::writeBytes(common("data.ssp"), bytes); }
    void placeSettings(const std::string& utf8Lines)
    {
        filetest::writeBytes(common("config.ini"), filetest::iniBytes(utf8Lines));
    }
    // The sample's settings with the logo off, in a window or full screen. (The
    // developer codes are not switched here: only the data folder's file does.)
    void placeQuickSettings() { placeSettings(quickSettings("0", "800", "600")); }
    void placeFullscreenSettings() { placeSettings(quickSettings("1", "800", "600")); }
    static std::string quickSettings(const std::string& fullscreen, const std::string& width, const std::string& height)
    {
        return "[Game]\nwindow_title=\"Ovenrush\"\napp_folder=\"Ovenrush\"\ndebug_cheats=0\n"
               "[Graphics]\nwidth=" +
               width + "\nheight=" + height +
               "\ncolorbit=32\nrefrashrate=60\nv_sync=0\n"
               "fullscreen=" +
               fullscreen +
               "\nreserve_sprite_count=1024\nshow_logo=0\n"
               "[Sound]\nmusic_volume=80\nsound_volume=80\n"
               "[Statistics]\nuse=1\nrating_time_step=30\n";
    }

    // The engine, the game and the screens; false (with the test failed) when the engine could not start.
    bool start()
    {
        m_engine = std::make_unique<cRerode>(cNarrowString(OVENRUSH_BINARY_DIR "/app/Data"), nullptr);
        if (!m_engine->isStarted()) {
            ADD_FAILURE() << "the engine did not start";
            return false;
        }
        // Every run draws the same customers, whatever ran before in this
        // process: seeded after the timer, which seeds from the processor's clock.
        cRandom::srand(1);
        registerDocumentKinds();
        m_game = std::make_unique<cGame>(cNarrowString(m_startArgument));
        registerScreens(*m_game);
        m_engine->setMessageHook(&gameMessageHook);
        tickCount() = 0;
        getLogicManager()->setFrameHook([] { ++tickCount(); });
        return true;
    }
    void stop()
    {
        m_game.reset();
        m_engine.reset();
    }

    // The window's messages, then one engine frame, with the clock one step on.
    void frame(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            m_nowMs += m_frameMs;
            // The game's errors are thrown texts: named here, then passed on.
            try {
                pumpMessages();
                if (cLogicManager* logic = getLogicManager())
                    logic->tick();
            } catch (const char* text) {
                ADD_FAILURE() << "thrown: " << (text ? text : "");
                throw;
            } catch (const std::string& text) {
                ADD_FAILURE() << "thrown: " << text;
                throw;
            } catch (const cNarrowString& text) {
                ADD_FAILURE() << "thrown: " << text.str();
                throw;
            }
            ++m_frames;
        }
    }
    // Frames until done() holds (tested before each frame); false when it never did.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 3000)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            frame();
        }
        return done();
    }
    void pumpMessages()
    {
        platform::Message message;
        while (platform::peekMessage(message)) {
            if (message.message == platform::msgQuit) {
                m_quit = true;
                continue;
            }
            m_engine->wndProc(message);
        }
    }

    // The pointer moves there; the next frame sees it.
    void moveTo(float x, float y)
    {
        inputtest::pushMotion(static_cast<int>(x), static_cast<int>(y), 1, 1);
        frame();
    }
    void pressButton(bool down)
    {
        const cPoint at = getInputManager()->getCursorPos();
        inputtest::pushButton(SDL_BUTTON_LEFT, down, static_cast<int>(at.x), static_cast<int>(at.y));
        frame();
    }
    void click()
    {
        pressButton(true);
        pressButton(false);
    }
    void clickAt(float x, float y)
    {
        moveTo(x, y);
        click();
    }
    void pressKey(SDL_Scancode key)
    {
        inputtest::pushKey(key, true);
        frame();
        inputtest::pushKey(key, false);
        frame();
    }
    // The shop entered as PLAY enters it, once its fade-in has ended; null when
    // it never came.
    cShopScreen* enterShop()
    {
        m_game->setState(cGame::stateShop);
        const auto shop = [&] { return dynamic_cast<cShopScreen*>(m_game->getShopScreen()); };
        return runUntil([&] { return shop() && !shop()->isFading(); }, 600) ? shop() : nullptr;
    }
    // Typed text, then a frame.
    void type(const char* utf8)
    {
        inputtest::pushText(utf8);
        frame();
    }
    // Alt+Enter, down and up, a frame each: the display switches.
    void altEnter()
    {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = SDLK_RETURN;
            e.key.keysym.scancode = SDL_SCANCODE_RETURN;
            e.key.keysym.mod = KMOD_LALT;
            SDL_PushEvent(&e);
            frame();
        }
    }
    // A click where the control shows; a test whose picture is scaled to the
    // window maps the place there.
    virtual void clickOn(const cSprite& control)
    {
        const cPoint at = control.getPosition();
        clickAt(at.x, at.y);
    }
    // Clicks the control once it has come to rest (two frames at one place)
    // and again while done does not follow, as a player clicks a button that
    // did not take the first click during its fade. False when it never rests
    // or never takes a click.
    bool press(const std::function<cSprite*()>& control, const std::function<bool()>& done)
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            cPoint last(-1.0f, -1.0f);
            const bool still = runUntil(
                [&] {
                    cSprite* widget = control();
                    if (!widget || !widget->isVisible())
                        return false;
                    const cPoint now = widget->getPosition();
                    const bool rests = now.x == last.x && now.y == last.y;
                    last = now;
                    return rests;
                },
                1200);
            if (!still)
                return false;
            clickOn(*control());
            if (runUntil(done, 90))
                return true;
        }
        return false;
    }
    void loseFocus()
    {
        inputtest::pushFocusLost();
        frame();
    }

    // The picture as the last frame left it.
    uitest::cScreenShot screenshot() const
    {
        uitest::cScreenShot shot;
        cGraphics* graphics = getGraphics();
        if (!graphics)
            return shot;
        shot.width = graphics->getWidth();
        shot.height = graphics->getHeight();
        shot.pixels = graphics->readPicture(0, 0, shot.width, shot.height);
        for (uint32_t& p : shot.pixels)
            p |= 0xFF000000u;
        return shot;
    }
    // The texts of a log channel's file (without its header lines).
    std::vector<std::string> logLines(const std::string& channel = "game") const
    {
        std::vector<std::string> lines;
        std::istringstream in(filetest::readBytes(common(channel + ".log")));
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line.rfind("--- Log started", 0) != 0)
                lines.push_back(line);
        return lines;
    }
    bool logHas(const std::string& part, const std::string& channel = "game") const
    {
        for (const std::string& line : logLines(channel))
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Engine frames run so far, the loading screens' own frames included.
    static int& tickCount()
    {
        static int ticks = 0;
        return ticks;
    }
    std::string saveBytes() const { return filetest::readBytes(common("data.ssp")); }
    std::string common(const std::string& relative) const { return m_folder.common(relative); }

    filetest::cTestRoots m_folder;
    filetest::cEnvironment& m_env = m_folder.environment();
    std::unique_ptr<cRerode> m_engine;
    std::unique_ptr<cGame> m_game;
    std::string m_startArgument;
    // 1/60 s a frame unless a test sets another step.
    double m_frameMs = 1000.0 / 60.0;
    double m_nowMs = 100000.0;
    int m_frames = 0;
    bool m_quit = false;
};

} // namespace scenario
