#pragma once
// The game's top object: the game-wide single instances and one screen per
// game state, switched once a frame by the screens' finished flags and
// results. The screens of the main menu, the level, the shop and the
// minigames live in layers above this one; the program entry registers their
// factories (the set...Factory calls), and a state without one counts as
// finished at once (see the state table in update).
#include "engine/base/cSingleton.h"
#include "engine/base/cString.h"
#include "engine/scene/cObject.h"
#include "game/cGameScreen.h"

#include <memory>
#include <utility>

class cAssetRegistry;
class cComics;
class cCursor;
class cSaveNotice;
class cSaveOwner;
class cLogoScreen;
class cMusicPlayer;
class cPlayerProfile;
class cStatistics;

class cGame : public cObject, public cSingleton<cGame> {
public:
    enum eState : int32_t {
        stateMainMenu = 0,
        stateLevel,
        stateShop,
        stateComics,
        stateLogo,
        stateMiniGame,
        stateEndlessMiniGame,
        stateCount
    };

    // startArgument: the first word of the command line (an optional level document).
    explicit cGame(const cNarrowString& startArgument);

    // The shop opens before every level but the first world's four lessons.
    static bool shopComesBefore(int32_t world, int32_t levelInWorld) { return world != 1 || levelInWorld >= 5; }
    ~cGame() override;

    void update() override;
    void onEnable() override;
    void onDisable() override;

    void setMainMenuFactory(cScreenFactory<eMainMenuResult, bool> factory) { m_mainMenuFactory = std::move(factory); }
    void setLevelFactory(cScreenFactory<eLevelResult> factory) { m_levelFactory = std::move(factory); }
    void setShopFactory(cScreenFactory<eShopResult> factory) { m_shopFactory = std::move(factory); }
    void setMiniGameFactory(cScreenFactory<eMiniGameResult, int32_t> factory)
    {
        m_miniGameFactory = std::move(factory);
    }
    void setEndlessMiniGameFactory(cScreenFactory<eMiniGameResult, int32_t> factory)
    {
        m_endlessMiniGameFactory = std::move(factory);
    }

    void setState(int32_t state);
    int32_t getState() const { return m_state; }
    bool isSwitchPending() const { return m_switchPending; }
    void setSwitchPending(bool pending) { m_switchPending = pending; }

    void showMainMenu();
    void startLevel();
    void showShop();
    void showComics(int32_t number);
    void showLogo();
    void startMiniGame();
    void startEndlessMiniGame();
    // Frees every scene group (menu, game interface and world, shop, comics,
    // custom pictures, minigame) and deletes every screen; the common and
    // configuration groups stay.
    void releaseAssets();

    const cNarrowString& getStartArgument() const { return m_startArgument; }
    // Alt+Enter: flips the "fullscreen" setting and has the display follow it.
    void toggleFullscreen();
    // A typed key (a virtual-key code) after it went into the code buffer.
    void onKey(uint32_t key);
    // The window lost the focus: a running level or minigame pauses.
    void onFocusLost();
    void toggleSlowMotion();
    void toggleSlowMotionScaled();
    void toggleFreeze();

    cAssetRegistry* getAssetRegistry() const { return m_assetRegistry.get(); }
    const cSaveNotice* getSaveNotice() const { return m_saveNotice.get(); }
    cResultScreen<eMainMenuResult>* getMainMenu() const { return m_mainMenu.get(); }
    cResultScreen<eLevelResult>* getGameplayState() const { return m_gameplayState.get(); }
    cResultScreen<eShopResult>* getShopScreen() const { return m_shopScreen.get(); }
    cComics* getComics() const { return m_comics.get(); }
    cLogoScreen* getLogoScreen() const { return m_logoScreen.get(); }
    cResultScreen<eMiniGameResult>* getMiniGame() const { return m_miniGame.get(); }
    bool isFrozen() const { return m_frozen; }
    bool areDebugCheatsOn() const { return m_debugCheats; }
    int32_t getNextComics() const { return m_nextComics; }
    int32_t getMiniGameLevel() const { return m_miniGameLevel; }

private:
    void enterState();
    void pollScreen();
    template <class Result, class... tArgs>
    std::unique_ptr<cResultScreen<Result>> makeScreen(const cScreenFactory<Result, tArgs...>& factory, tArgs... args)
    {
        return factory ? factory(*this, args...) : nullptr;
    }
    // Deletes the screens, except that the level and the shop keep the
    // game-interface and world groups loaded.
    void deleteScreens();
    void releaseSceneGroups(bool keepGame);
    void reloadConfigIfAsked();
    bool actOnCode(const std::string& code);
    void showCursor();
    void hideCursor();
    static void onSlowMotionKey(void* game);
    static void onSlowMotionScaledKey(void* game);
    static void onFreezeKey(void* game);
    // Outlines, over the picture, the boxes each frame drew again.
    static void onDrawnBoxesKey(void* game);
    // Names the freeze and the slow motions that are on, over the whole picture.
    void showDeveloperMark() const;

    cNarrowString m_startArgument;
    std::unique_ptr<cAssetRegistry> m_assetRegistry;
    std::unique_ptr<cResultScreen<eMainMenuResult>> m_mainMenu;
    std::unique_ptr<cResultScreen<eLevelResult>> m_gameplayState;
    std::unique_ptr<cResultScreen<eShopResult>> m_shopScreen;
    std::unique_ptr<cComics> m_comics;
    std::unique_ptr<cLogoScreen> m_logoScreen;
    // The timed or the endless minigame.
    std::unique_ptr<cResultScreen<eMiniGameResult>> m_miniGame;
    // Reached through getPlayerProfile and getStatistics.
    std::unique_ptr<cPlayerProfile> m_profile;
    std::unique_ptr<cCursor> m_cursor;
    std::unique_ptr<cSaveNotice> m_saveNotice;
    // Writes the save file at the moments the screens report, and at exit.
    std::unique_ptr<cSaveOwner> m_saveOwner;
    std::unique_ptr<cStatistics> m_statistics;
    std::unique_ptr<cMusicPlayer> m_musicPlayer;
    cScreenFactory<eMainMenuResult, bool> m_mainMenuFactory;
    cScreenFactory<eLevelResult> m_levelFactory;
    cScreenFactory<eShopResult> m_shopFactory;
    cScreenFactory<eMiniGameResult, int32_t> m_miniGameFactory;
    cScreenFactory<eMiniGameResult, int32_t> m_endlessMiniGameFactory;
    int32_t m_state = stateLogo;
    bool m_switchPending = true;
    bool m_frozen = false;
    bool m_debugCheats = false;
    bool m_firstMenu = true;
    int32_t m_nextComics = 1;
    int32_t m_miniGameLevel = 1;
    // Developer code R: the configuration is read again once the screen that
    // used it has been deleted, on the next state entry.
    bool m_reloadConfig = false;
    bool m_keysBound = false;
    // The main menu asked to quit; the destroy message is posted once.
    bool m_quitRequested = false;
};

cGame* getGame();
