#include "game/cGame.h"

#include "engine/core/cSettingsManager.h"
#include "engine/devices/cGraphics.h"
#include "engine/devices/cInputManager.h"
#include "game/cAssetRegistry.h"
#include "game/cPlayerProfile.h"
#include "game/cStatistics.h"

cGame* getGame()
{
    return cGame::instance();
}

cGame::cGame(const cNarrowString& startArgument) : m_startArgument(startArgument)
{
    m_assetRegistry = std::make_unique<cAssetRegistry>();
    m_assetRegistry->loadCommon();
    // A start argument names a level document; the profile then plays it
    // without the save file.
    m_profile = std::make_unique<cPlayerProfile>(true, startArgument);
    m_statistics = std::make_unique<cStatistics>();
}

cGame::~cGame()
{
    hide();
    disable();
    m_statistics.reset();
    // Saves the save file.
    m_profile.reset();
    m_assetRegistry->releaseCommon();
    m_assetRegistry.reset();
}

void cGame::releaseAssets()
{
    m_assetRegistry->releaseMenu();
    m_assetRegistry->releaseGame();
    m_assetRegistry->releaseShop();
    m_assetRegistry->releaseComics();
    m_assetRegistry->releaseCustom();
    m_assetRegistry->releaseMiniGame();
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
