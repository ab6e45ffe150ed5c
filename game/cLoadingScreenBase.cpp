#include "game/cLoadingScreenBase.h"

#include "engine/graphics/cGraphics.h"
#include "engine/resources/cResourceManager.h"
#include "engine/scene/cLogicManager.h"
#include "ui/cPicture.h"

cLoadingScreenBase::cLoadingScreenBase() : cObject(nullptr) {}

cLoadingScreenBase::~cLoadingScreenBase() = default;

void cLoadingScreenBase::loadTextures(std::vector<cNarrowString> paths)
{
    m_texturePaths = std::move(paths);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        return;
    try {
        for (const cNarrowString& path : m_texturePaths) {
            // A texture some scene holds already stays with it.
            if (resources->isLoaded(path))
                continue;
            resources->load(path, 0);
            m_ownTextures.push_back(path);
        }
    } catch (...) {
        // No destructor runs for a screen that was never made.
        unloadTextures();
        throw;
    }
}

void cLoadingScreenBase::unloadTextures()
{
    if (cResourceManager* resources = getResourceManager())
        for (const cNarrowString& path : m_ownTextures)
            resources->unloadByName(path);
    m_ownTextures.clear();
}

void cLoadingScreenBase::showProgress(cPicture& bar, int32_t step, int32_t total)
{
    cRect rect = m_barRect;
    if (total != 0) {
        if (step > total)
            step = total;
        const float width = m_barRect.m_rightBottom.x - m_barRect.m_leftTop.x;
        rect.m_rightBottom.x = m_barRect.m_leftTop.x + width * static_cast<float>(step) / static_cast<float>(total);
    }
    bar.setLayerTextureRect(0, rect);
    if (step != 0 || total == 0)
        bar.show();
    else
        bar.hide();
    m_stepShown = true;
    runStepFrame();
}

void cLoadingScreenBase::placeBar(cPicture& bar, const cPoint& boxCentre, float depth)
{
    bar.setTransformFlag(4, false);
    bar.setPosition({boxCentre.x - m_barTextureSize.x / 2.0f + m_barRect.m_leftTop.x,
                     boxCentre.y - m_barTextureSize.y / 2.0f + m_barRect.m_leftTop.y});
    bar.setDepth(depth);
    bar.hide();
}

void cLoadingScreenBase::holdFade()
{
    if (cGraphics* graphics = getGraphics()) {
        m_savedFadeLevel = graphics->getFade();
        graphics->setFade(255.0f);
    }
}

void cLoadingScreenBase::restoreFade()
{
    if (cGraphics* graphics = getGraphics()) {
        graphics->setFade(m_savedFadeLevel);
        // The scene loaded fades in from its first picture: that picture is the load's longest,
        // drawn in parts.
        graphics->prepareFade();
        graphics->getRedraw().drawNextInParts();
    }
}

void cLoadingScreenBase::runFrame()
{
    if (cLogicManager* logic = getLogicManager())
        logic->tick();
}

void cLoadingScreenBase::runStepFrame()
{
    // A step's frame runs at once, not held to the display's rate: the load is the wait, and a
    // hold would only keep the loading picture still longer. Its picture is shown as the frame
    // ends, not at the next frame's start: that is the next step, 25 ms of loading later.
    // Held again whichever way the frame ends.
    struct cHoldAgain {
        cGraphics* graphics;
        ~cHoldAgain()
        {
            if (graphics)
                graphics->setHeldToDisplay(true);
        }
    } holdAgain{getGraphics()};
    if (holdAgain.graphics)
        holdAgain.graphics->setHeldToDisplay(false);
    // Drawn only: the frame this load runs in is not entered again (cLogicManager::drawOnly).
    if (cLogicManager* logic = getLogicManager())
        logic->drawOnly();
    if (holdAgain.graphics)
        holdAgain.graphics->presentNow();
}
