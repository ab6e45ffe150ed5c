#include "game/cGame.h"

#include "engine/core/cSettingsManager.h"
#include "engine/devices/cGraphics.h"
#include "engine/devices/cInputManager.h"

cGame* getGame()
{
    return cGame::instance();
}

cGame::cGame(const cNarrowString& startArgument) : m_startArgument(startArgument)
{
}

cGame::~cGame()
{
    hide();
    disable();
}

void cGame::toggleFullscreen()
{
    cSettingsManager* settings = getSettingsManager();
    if (!settings)
        return;
    bool fullscreen = true;
    settings->getBool(L"Graphics", L"fullscreen", fullscreen);
    settings->setBool(L"Graphics", L"fullscreen", !fullscreen);
    if (cGraphics* graphics = getGraphics())
        graphics->requestReset(true);
    if (cInputManager* input = getInputManager())
        input->setMouseExclusive(!fullscreen);
}

void cGame::onKey(uint32_t)
{
    // The developer codes act on the game's screens, which do not exist yet.
}
