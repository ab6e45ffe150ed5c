/*
 * Builds the plain loading screen. It loads its two textures before making the pictures that use
 * them, places the background at (400, 300) and puts the hidden bar under it, then holds the fade
 * at full. The destructor drops the pictures, unloads the screen's own textures and gives the fade
 * back last.
 */
#include "game/cLoadingScreen.h"

#include "ui/cPicture.h"

namespace {
const char* const loadingBackground = "Menu/Surfaces/loading.dds";
const char* const loadingBar = "Menu/Surfaces/loading_progress.dds";
} // namespace

cLoadingScreen::cLoadingScreen()
{
    loadTextures({loadingBackground, loadingBar});
    m_background = std::make_unique<cPicture>(this);
    m_background->setTexture(0, loadingBackground);
    m_background->setPosition({400.0f, 300.0f});
    m_background->setDepth(100.0f);
    m_background->show();
    m_progressBar = std::make_unique<cPicture>(this);
    m_progressBar->setTexture(0, loadingBar);
    placeBar(*m_progressBar, m_background->getPosition(), 110.0f);
    holdFade();
}

cLoadingScreen::~cLoadingScreen()
{
    hide();
    disable();
    m_background.reset();
    m_progressBar.reset();
    unloadTextures();
    restoreFade();
}

void cLoadingScreen::setProgress(int32_t step, int32_t total)
{
    showProgress(*m_progressBar, step, total);
}
