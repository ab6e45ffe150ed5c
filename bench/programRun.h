/*
 * The constructor points the program's folder variables at the caller's roots and the build's
 * data, starts the engine, and only when it started makes the game, registers its screens and sets
 * the message hook. When the engine did not start, started() is false and game() must not be used.
 * Every way forward runs through frame(), which hands waiting messages to the engine and ticks the
 * logic once, so each pushed event costs one frame. The game is dropped before the engine.
 */
#pragma once
// The whole program in a benchmark: the engine, the game and the program's
// screens on the sample data, in user folders of the caller's, frames held to
// the display's rate as the settings ask, and input pushed as the window's
// events.
#include "engine/core/cRerode.h"
#include "engine/scene/cLogicManager.h"
#include "engine/settings/cSettingsManager.h"
#include "game/cGame.h"
#include "game/gameMessageHook.h"
#include "platform/window/messages.h"
#include "registerScreens.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

class cProgramRun {
public:
    explicit cProgramRun(const std::filesystem::path& roots)
    {
        setenv("OVENRUSH_COMMON_DIR", (roots / "common").c_str(), 1);
        setenv("OVENRUSH_USER_DIR", (roots / "user").c_str(), 1);
        setenv("OVENRUSH_DATA_DIR", OVENRUSH_BINARY_DIR "/app/Data", 1);
        unsetenv("OVENRUSH_UNLIMITED_FPS");
        m_engine = std::make_unique<cRerode>(cNarrowString(OVENRUSH_BINARY_DIR "/app/Data"), nullptr);
        // A failed start leaves m_game null, so started() reports it and nothing else is made.
        if (!m_engine->isStarted())
            return;
        getSettingsManager()->setBool(L"Graphics", L"show_logo", false);
        registerDocumentKinds();
        m_game = std::make_unique<cGame>(cNarrowString());
        registerScreens(*m_game);
        m_engine->setMessageHook(&gameMessageHook);
    }
    ~cProgramRun()
    {
        m_game.reset();
        m_engine.reset();
    }
    cProgramRun(const cProgramRun&) = delete;
    cProgramRun& operator=(const cProgramRun&) = delete;

    bool started() const { return m_game != nullptr; }
    cGame& game() { return *m_game; }

    // One turn of the program's loop: the waiting messages, then a frame.
    void frame()
    {
        platform::Message message;
        while (platform::peekMessage(message))
            if (message.message != platform::msgQuit)
                m_engine->wndProc(message);
        getLogicManager()->tick();
    }
    // done is checked before each frame and once after the last, so it returns true with no frame
    // when already done; with maxFrames 2 that is at most two frames and three checks.
    bool runUntil(const std::function<bool()>& done, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            frame();
        }
        return done();
    }
    void push(const SDL_Event& event)
    {
        // SDL_PushEvent takes a non-const pointer, hence the copy; the frame right after lets the
        // event be read.
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
        frame();
    }
    void clickAt(const cPoint& at)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = static_cast<int>(at.y);
        e.motion.xrel = 1;
        push(e);
        // Press then release at the motion's point, each pushed with its own frame.
        for (const bool down : {true, false}) {
            SDL_Event b{};
            b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            b.button.button = SDL_BUTTON_LEFT;
            b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            b.button.x = e.motion.x;
            b.button.y = e.motion.y;
            push(b);
        }
    }
    void pressEscape()
    {
        for (const bool down : {true, false}) {
            SDL_Event k{};
            k.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            k.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            k.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            k.key.keysym.sym = SDLK_ESCAPE;
            push(k);
        }
    }

private:
    std::unique_ptr<cRerode> m_engine;
    std::unique_ptr<cGame> m_game;
};
