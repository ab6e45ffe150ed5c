/*
 * Wraps the minigame scene as a game screen. It builds the scene from the mode, the level and an
 * optional UI factory, forwards finishing, the result and focus loss to it, and handles two
 * developer codes. registerMiniGameScreens installs one factory for each minigame state, timed or
 * endless, and neither passes a UI factory.
 */
#include "minigame/cMgStateScreen.h"

#include "game/cGame.h"
#include "minigame/cMgLoop.h"

cMgStateScreen::cMgStateScreen(cGame& owner, int32_t mode, int32_t level, const cMgSceneUiFactory& makeUi)
    : m_scene(std::make_unique<cMgLoop>(mode, level, &owner, makeUi))
{
}

cMgStateScreen::~cMgStateScreen() = default;

bool cMgStateScreen::isFinished() const
{
    return m_scene->isFinished();
}

int32_t cMgStateScreen::getResult() const
{
    // The result is the screen the scene asked to go to.
    return m_scene->getRequestedScreen();
}

void cMgStateScreen::onFocusLost()
{
    m_scene->pauseOnDeactivate();
}

bool cMgStateScreen::onDeveloperCode(const std::string& code)
{
    if (code == "N") {
        m_scene->releaseTableItems();
        return true;
    }
    if (code == "M") {
        m_scene->finishNow();
        return true;
    }
    // Any other code is left to the caller.
    return false;
}

void registerMiniGameScreens(cGame& game)
{
    game.setScreenFactory(cGame::stateMiniGame, [](cGame& owner, int32_t level) {
        return std::make_unique<cMgStateScreen>(owner, cMgLoop::modeTimed, level);
    });
    game.setScreenFactory(cGame::stateEndlessMiniGame, [](cGame& owner, int32_t level) {
        return std::make_unique<cMgStateScreen>(owner, cMgLoop::modeEndless, level);
    });
}
