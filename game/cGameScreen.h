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

// What a finished screen answers from getResult; the game picks the next state
// from it. Each screen names its own results after these.
enum eMainMenuResult : int32_t { mainMenuPlay = 1, mainMenuQuit = 2 };
enum eLevelResult : int32_t {
    levelRebuild = 0, // played again: the level starts over
    levelMenu,
    levelShop,
    levelMiniGame1,
    levelComics2,
    levelMiniGame2,
    levelComics3,
};
enum eShopResult : int32_t { shopNone = 0, shopMenu = 1, shopNextLevel = 2 };
enum eMiniGameResult : int32_t { miniGameNone = 0, miniGameShop = 1, miniGameMenu = 2 };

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
