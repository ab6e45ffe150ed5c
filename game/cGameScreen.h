#pragma once
// A screen of a game state that a layer above the game makes: the main menu,
// the level, the shop and the minigame. Each of those screens implements this
// itself, beside its scene base; the program entry registers one factory per
// state with the game (app/registerScreens), and the game polls the screen
// once a frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class cGame;

class cGameScreen {
public:
    virtual ~cGameScreen() = default;
    virtual bool isFinished() const = 0;
    virtual int32_t getResult() const = 0;
    // The window lost the focus: a running level opens its pause panel, a
    // minigame pauses.
    virtual void onFocusLost() {}
    // Alt+Enter switched the display; an open options page shows it.
    virtual void onDisplayChanged() {}
    // A developer code ("OP", "N", "M", "B", "1".."8", "T", "G", "E"); true
    // when the screen acted on it.
    virtual bool onDeveloperCode(const std::string&) { return false; }
};

// argument: the first-menu flag (1 or 0) for the main menu, the level number
// for the minigames, 0 otherwise. The screen's widgets take the game as parent.
using cGameScreenFactory = std::function<std::unique_ptr<cGameScreen>(cGame& owner, int32_t argument)>;
