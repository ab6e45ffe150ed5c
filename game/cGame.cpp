/*
 * Runs the game's state machine. setState only records a state and flags a switch. The next update
 * either enters that state or, with no switch flagged, asks the current screen whether it has
 * finished and picks the next state from its result. Entering a state releases the scene groups,
 * deletes the screens, loads the state's files and makes its screen through the registered
 * factory. The constructor loads the common group and makes the game-wide objects. Debug keys and
 * developer codes work only when "debug_cheats" is set in the configuration.
 */
#include "game/cGame.h"

#include "engine/base/cRandom.h"
#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/graphics/cGraphics.h"
#include "engine/input/cInputManager.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/cLogicManager.h"
#include "engine/settings/cSettingsManager.h"
#include "engine/sound/cSoundManager.h"
#include "engine/timer/cTimer.h"
#include "game/cAssetRegistry.h"
#include "game/cComics.h"
#include "game/cLogoScreen.h"
#include "game/cMusicPlayer.h"
#include "game/cPlayerProfile.h"
#include "game/cSaveNotice.h"
#include "game/cSaveOwner.h"
#include "game/cStatistics.h"
#include "game/developerCodes.h"
#include "game/displayMode.h"
#include "game/forEachWidget.h"
#include "ui/cCursor.h"

namespace {

// Home, Insert, Pause and End pressed.
constexpr int32_t slowMotionKey = cInputManager::keyPressedCode(platform::key::home);
constexpr int32_t slowMotionScaledKey = cInputManager::keyPressedCode(platform::key::insert);
constexpr int32_t freezeKey = cInputManager::keyPressedCode(platform::key::pause);
constexpr int32_t drawnBoxesKey = cInputManager::keyPressedCode(platform::key::end);

// File-scope flags: the toggles flip them and showDeveloperMark reads them.
bool g_slowMotion = false;
bool g_slowMotionScaled = false;

// The codes after "OP", in the order they are tried.
const char* const developerCodes[] = {"R", "N", "M", "B", "1", "2", "3", "4", "5", "6", "7", "8", "T", "G", "E"};

} // namespace

cGame* getGame()
{
    return cGame::instance();
}

cGame::cGame(const cNarrowString& startArgument) : cObject(nullptr), m_startArgument(startArgument)
{
    // The save owner holds the profile by reference, so the profile is made first and, in the
    // destructor, reset after the owner.
    m_assetRegistry = std::make_unique<cAssetRegistry>();
    m_assetRegistry->loadCommon();
    // A start argument names a level document; the profile then plays it
    // without the save file.
    m_profile = std::make_unique<cPlayerProfile>(true, startArgument);
    m_statistics = std::make_unique<cStatistics>();
    m_cursor = std::make_unique<cCursor>();
    m_saveNotice = std::make_unique<cSaveNotice>();
    m_saveOwner = std::make_unique<cSaveOwner>(*m_profile, m_saveNotice.get());
    m_musicPlayer = std::make_unique<cMusicPlayer>();
    cResourceManager* resources = getResourceManager();
    const cNarrowString config("Config/config.ini");
    // Read only if the configuration document is loaded already; otherwise cheats stay off.
    if (resources && resources->isLoaded(config))
        cConfigSection(*resources->getIniFile(config), cWideString(L"Game")).get("debug_cheats", m_debugCheats);
    // The state starts as the logo with a switch already flagged; a start argument replaces it
    // with the level before the first update.
    if (!startArgument.str().empty())
        setState(stateLevel);
    show();
    enable();
}

cGame::~cGame()
{
    hide();
    disable();
    m_mainMenu.reset();
    m_gameplayState.reset();
    m_shopScreen.reset();
    m_comics.reset();
    m_logoScreen.reset();
    m_miniGame.reset();
    m_cursor.reset();
    m_statistics.reset();
    // Stops the music.
    m_musicPlayer.reset();
    // After the screens: their last changes to the profile are kept too.
    m_saveOwner->onMoment(eSaveMoment::exit);
    m_saveOwner.reset();
    m_saveNotice.reset();
    m_profile.reset();
    // Pairs with loadCommon in the constructor; it is the last group freed.
    m_assetRegistry->releaseCommon();
    m_assetRegistry.reset();
}

void cGame::setState(int32_t state)
{
    // Out-of-range states are ignored. Setting the current state again still flags a switch, which
    // enters it anew (developer code R uses this).
    if (state < 0 || state >= stateCount)
        return;
    m_state = state;
    m_switchPending = true;
}

void cGame::update()
{
    // A frame that switches does not poll. The disable and enable around the entry unbind and
    // rebind the debug keys through onDisable and onEnable.
    if (m_switchPending) {
        disable();
        enterState();
        enable();
    } else {
        pollScreen();
    }
    m_musicPlayer->update();
    // A freeze stops the objects' own updates, while music and state switches go on.
    if (m_frozen)
        return;
    cObject::update();
}

void cGame::enterState()
{
    switch (m_state) {
    case stateMainMenu: showMainMenu(); break;
    case stateLevel: startLevel(); break;
    case stateShop: showShop(); break;
    case stateComics: showComics(m_nextComics); break;
    case stateLogo: showLogo(); break;
    case stateMiniGame: startMiniGame(); break;
    case stateEndlessMiniGame: startEndlessMiniGame(); break;
    // Clears the flag so that a state without an entry routine is not entered again every frame.
    default: m_switchPending = false; break;
    }
}

void cGame::pollScreen()
{
    // A state whose screen is not made (no factory registered) is over at
    // once, with the result that keeps the game going: the main menu quits,
    // a level goes back to the menu, a shop goes on to the level.
    switch (m_state) {
    case stateMainMenu: {
        if (m_mainMenu && !m_mainMenu->isFinished())
            return;
        if (m_mainMenu && m_mainMenu->getResult() == eMainMenuResult::play) {
            // Level 1 of a world opens with its comic (1 for world 1, 2 otherwise); otherwise
            // shopComesBefore decides: world 1 level 3 goes straight to the level, world 1 level 5
            // to the shop.
            if (m_profile->getLevelInWorld() == 1) {
                m_nextComics = m_profile->getWorld() == 1 ? 1 : 2;
                setState(stateComics);
            } else if (!shopComesBefore(m_profile->getWorld(), m_profile->getLevelInWorld())) {
                setState(stateLevel);
            } else {
                setState(stateShop);
            }
        } else if (!m_quitRequested) {
            m_quitRequested = true;
            if (cLogicManager* logic = getLogicManager())
                logic->quit();
        }
        break;
    }
    case stateLevel: {
        if (m_gameplayState && !m_gameplayState->isFinished())
            return;
        switch (m_gameplayState ? m_gameplayState->getResult() : eLevelResult::menu) {
        case eLevelResult::menu: setState(stateMainMenu); break;
        case eLevelResult::shop: setState(stateShop); break;
        case eLevelResult::miniGame1:
            m_miniGameLevel = 1;
            setState(stateMiniGame);
            break;
        case eLevelResult::miniGame2:
            m_miniGameLevel = 2;
            setState(stateMiniGame);
            break;
        case eLevelResult::comics2:
            m_nextComics = 2;
            setState(stateComics);
            break;
        case eLevelResult::comics3:
            m_nextComics = 3;
            setState(stateComics);
            break;
        // No state is set, so the finished level stays and is polled again on the next frame.
        case eLevelResult::rebuild: break;
        }
        break;
    }
    case stateShop:
        if (m_shopScreen && !m_shopScreen->isFinished())
            return;
        setState(m_shopScreen && m_shopScreen->getResult() == eShopResult::menu ? stateMainMenu : stateLevel);
        break;
    case stateComics:
        if (m_comics && !m_comics->isFinished())
            return;
        // Comic 3 leads back to the main menu; comics 1 and 2 go on to the level.
        setState(m_nextComics == 3 ? stateMainMenu : stateLevel);
        break;
    case stateLogo:
        if (m_logoScreen && !m_logoScreen->isFinished())
            return;
        // showLogo leaves the cursor hidden; it comes back only here.
        showCursor();
        setState(stateMainMenu);
        break;
    case stateMiniGame:
        if (m_miniGame && !m_miniGame->isFinished())
            return;
        setState(m_miniGame && m_miniGame->getResult() == eMiniGameResult::shop ? stateShop : stateMainMenu);
        break;
    case stateEndlessMiniGame:
        if (m_miniGame && !m_miniGame->isFinished())
            return;
        setState(stateMainMenu);
        break;
    default: break;
    }
}

void cGame::deleteScreens()
{
    m_mainMenu.reset();
    m_gameplayState.reset();
    m_shopScreen.reset();
    m_logoScreen.reset();
    m_comics.reset();
    m_miniGame.reset();
}

// Game assets are kept for the level and the shop; the world group is not released here.
void cGame::releaseSceneGroups(bool keepGame)
{
    m_assetRegistry->releaseMenu();
    if (!keepGame)
        m_assetRegistry->releaseGame();
    m_assetRegistry->releaseShop();
    m_assetRegistry->releaseComics();
    m_assetRegistry->releaseCustom();
    m_assetRegistry->releaseMiniGame();
}

void cGame::releaseAssets()
{
    hideCursor();
    releaseSceneGroups(false);
    deleteScreens();
}

void cGame::reloadConfigIfAsked()
{
    if (!m_reloadConfig)
        return;
    // Cleared first, so the configuration is read again just once per code R.
    m_reloadConfig = false;
    m_assetRegistry->releaseConfig();
    m_assetRegistry->loadConfig();
}

void cGame::showMainMenu()
{
    releaseAssets();
    reloadConfigIfAsked();
    m_quitRequested = false;
    m_musicPlayer->playMenuMusic();
    m_assetRegistry->loadMenu();
    // True only for the first menu shown since start.
    m_mainMenu = makeScreen(m_mainMenuFactory, m_firstMenu);
    m_firstMenu = false;
    if (cSoundManager* sound = getSoundManager())
        sound->playSample(cNarrowString("sounds/menu/main_menu.ogg"), -1);
    showCursor();
    m_switchPending = false;
}

void cGame::startLevel()
{
    hideCursor();
    releaseSceneGroups(true);
    // The running level goes too: a level state entered again (developer
    // code R) starts a new level, never two at once.
    deleteScreens();
    reloadConfigIfAsked();
    m_musicPlayer->startGameMusic();
    // The level's screen is made inside loadGameInterface, after the loading screen's first
    // picture. The level uses getWorldSet, while the shop uses getWorld.
    m_assetRegistry->loadGameInterface(m_profile->getWorldSet(),
                                       [this] { m_gameplayState = makeScreen(m_levelFactory); });
    showCursor();
    m_switchPending = false;
}

void cGame::showShop()
{
    hideCursor();
    releaseSceneGroups(true);
    deleteScreens();
    reloadConfigIfAsked();
    m_musicPlayer->startGameMusic();
    m_assetRegistry->loadShop(m_profile->getWorld());
    m_shopScreen = makeScreen(m_shopFactory);
    showCursor();
    m_switchPending = false;
}

void cGame::showComics(int32_t number)
{
    releaseAssets();
    reloadConfigIfAsked();
    m_musicPlayer->startGameMusic();
    // The comic is made before its files load, since the picture list comes from its own section
    // of the comics document.
    m_comics = std::make_unique<cComics>(this, number);
    m_assetRegistry->loadComics(m_comics->getPictureList());
    showCursor();
    m_switchPending = false;
}

void cGame::showLogo()
{
    releaseAssets();
    reloadConfigIfAsked();
    m_logoScreen = std::make_unique<cLogoScreen>(this);
    m_assetRegistry->loadCustom();
    m_switchPending = false;
}

void cGame::startMiniGame()
{
    releaseAssets();
    reloadConfigIfAsked();
    m_musicPlayer->playMiniGameMusic();
    m_assetRegistry->loadMiniGame();
    m_miniGame = makeScreen(m_miniGameFactory, m_miniGameLevel);
    showCursor();
    m_switchPending = false;
}

void cGame::startEndlessMiniGame()
{
    releaseAssets();
    reloadConfigIfAsked();
    m_musicPlayer->playMiniGameMusic();
    m_assetRegistry->loadMiniGame();
    // Picks a level from 1 to 9.
    m_miniGame = makeScreen(m_endlessMiniGameFactory, cRandom::rand() % 9 + 1);
    showCursor();
    m_switchPending = false;
}

void cGame::showCursor()
{
    if (m_cursor) {
        m_cursor->show();
        m_cursor->enable();
    }
}

void cGame::hideCursor()
{
    if (m_cursor)
        m_cursor->hide();
}

void cGame::onEnable()
{
    // Each state switch disables and re-enables the game; m_keysBound keeps the keys from being
    // bound twice.
    if (m_debugCheats && !m_keysBound) {
        bindKey(slowMotionKey, &cGame::onSlowMotionKey, this);
        bindKey(slowMotionScaledKey, &cGame::onSlowMotionScaledKey, this);
        bindKey(freezeKey, &cGame::onFreezeKey, this);
        bindKey(drawnBoxesKey, &cGame::onDrawnBoxesKey, this);
        m_keysBound = true;
    }
    cObject::onEnable();
}

void cGame::onDisable()
{
    if (m_keysBound) {
        unbindKey(slowMotionKey, &cGame::onSlowMotionKey, this);
        unbindKey(slowMotionScaledKey, &cGame::onSlowMotionScaledKey, this);
        unbindKey(freezeKey, &cGame::onFreezeKey, this);
        unbindKey(drawnBoxesKey, &cGame::onDrawnBoxesKey, this);
        m_keysBound = false;
    }
    cObject::onDisable();
}

void cGame::toggleSlowMotion()
{
    g_slowMotion = !g_slowMotion;
    if (cTimer* timer = getTimer())
        timer->setSpeed(g_slowMotion ? 0.05f : 1.0f);
    showDeveloperMark();
}

void cGame::toggleSlowMotionScaled()
{
    g_slowMotionScaled = !g_slowMotionScaled;
    if (cTimer* timer = getTimer())
        timer->setSecondSpeed(g_slowMotionScaled ? 0.05f : 1.0f);
    showDeveloperMark();
}

void cGame::toggleFreeze()
{
    m_frozen = !m_frozen;
    showDeveloperMark();
}

void cGame::showDeveloperMark() const
{
    cGraphics* graphics = getGraphics();
    if (!graphics)
        return;
    // A frozen fade would otherwise pass for a black screen.
    std::wstring mark;
    // With the freeze and slow motion on, the text is "Frozen, Slow motion"; with all off it is
    // empty.
    for (const auto& [on, name] : {std::pair{m_frozen, L"Frozen"}, std::pair{g_slowMotion, L"Slow motion"},
                                   std::pair{g_slowMotionScaled, L"Slow screens"}})
        if (on)
            mark += (mark.empty() ? L"" : L", ") + std::wstring(name);
    graphics->getOverlays().mark().setText(mark);
}

void cGame::onSlowMotionKey(void* game)
{
    // Key callbacks receive the game as the pointer given to bindKey.
    static_cast<cGame*>(game)->toggleSlowMotion();
}

void cGame::onSlowMotionScaledKey(void* game)
{
    static_cast<cGame*>(game)->toggleSlowMotionScaled();
}

void cGame::onFreezeKey(void* game)
{
    static_cast<cGame*>(game)->toggleFreeze();
}

void cGame::onDrawnBoxesKey(void*)
{
    if (cGraphics* graphics = getGraphics())
        graphics->toggleShowBoxes();
}

void cGame::toggleFullscreen()
{
    if (!getSettingsManager())
        return;
    switchFullscreen(!readFullscreen());
    if (m_mainMenu)
        m_mainMenu->onDisplayChanged();
}

void cGame::onFocusLost()
{
    if (m_gameplayState && !m_gameplayState->isFinished())
        m_gameplayState->onFocusLost();
    if (m_miniGame && !m_miniGame->isFinished())
        m_miniGame->onFocusLost();
}

bool cGame::actOnCode(const std::string& code)
{
    // The first of the level, the minigame and the shop that exists is restarted; a minigame
    // always restarts at level 1.
    if (code == "R") {
        // The screen is deleted by the state entry before the configuration
        // is read again, so nothing keeps using the released documents.
        if (m_gameplayState) {
            m_reloadConfig = true;
            setState(stateLevel);
            return true;
        }
        if (m_miniGame) {
            m_reloadConfig = true;
            m_miniGameLevel = 1;
            setState(stateMiniGame);
            return true;
        }
        if (m_shopScreen) {
            m_reloadConfig = true;
            setState(stateShop);
            return true;
        }
        return false;
    }
    // Only the first existing screen in this order gets the code, and its answer is returned even
    // when false.
    for (cGameScreen* screen :
         {static_cast<cGameScreen*>(m_gameplayState.get()), static_cast<cGameScreen*>(m_miniGame.get()),
          static_cast<cGameScreen*>(m_shopScreen.get())})
        if (screen)
            return screen->onDeveloperCode(code);
    return false;
}

void cGame::onKey(uint32_t)
{
    if (!m_debugCheats)
        return;
    bool acted = false;
    // "OP" goes to the main menu. The code list is still checked after it, and the sound plays if
    // either acted.
    if (matchCheatCode("OP") && m_mainMenu)
        acted = m_mainMenu->onDeveloperCode("OP");
    for (const char* code : developerCodes)
        if (matchCheatCode(code)) {
            acted = actOnCode(code) || acted;
            break;
        }
    if (acted)
        if (cSoundManager* sound = getSoundManager())
            sound->playSample(cNarrowString("sounds/game_interface/cheat.ogg"), -1);
}
