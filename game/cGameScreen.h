#pragma once
// A screen of a game state that a layer above the game makes: the main menu,
// the level, the shop and the minigame. Each of those screens implements this
// itself, beside its scene base; the program entry registers one factory per
// state with the game (app/registerScreens), and the game polls the screen
// once a frame, reading each screen's result in the screen's own type.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class cGame;

// What a finished screen answers from getResult; the game picks the next state
// from it.
enum class eMainMenuResult { play, quit };
enum class eLevelResult {
    rebuild, // played again: the level starts over
    menu,
    shop,
    miniGame1,
    comics2,
    miniGame2,
    comics3,
};
enum class eShopResult { none, menu, nextLevel };
enum class eMiniGameResult { none, shop, menu };

class cGameScreen {
public:
    virtual ~cGameScreen() = default;
    virtual bool isFinished() const = 0;
    // The window lost the focus: a running level opens its pause panel, a
    // minigame pauses.
    virtual void onFocusLost() {}
    // Alt+Enter switched the display; an open options page shows it.
    virtual void onDisplayChanged() {}
    // A developer code ("OP", "N", "M", "B", "1".."8", "T", "G", "E"); true
    // when the screen acted on it.
    virtual bool onDeveloperCode(const std::string&) { return false; }
};

// A screen that answers in its own result type.
template <class Result>
class cResultScreen : public cGameScreen {
public:
    virtual Result getResult() const = 0;
};

// Each kind of screen takes what it needs to start, if anything: the main menu
// whether it is the run's first, a minigame its level. The screen's widgets
// take the game as parent.
template <class Result, class... tArgs>
using cScreenFactory = std::function<std::unique_ptr<cResultScreen<Result>>(cGame& owner, tArgs... args)>;
