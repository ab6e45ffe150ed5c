#pragma once
// What both loading screens share: the bar that grows with the steps of a
// load, the screen's own textures, and the fade level it holds at full while
// it lives and gives back when it goes.
#include "engine/base/cRect.h"
#include "engine/scene/cObject.h"

#include <vector>

class cPicture;

class cLoadingScreenBase : public cObject {
public:
    cLoadingScreenBase();
    ~cLoadingScreenBase() override;

    // Shows the bar filled to step of total and draws one frame (cLogicManager::drawOnly).
    virtual void setProgress(int32_t step, int32_t total) = 0;
    // A step has been drawn: the screen's first picture is up.
    bool stepShown() const { return m_stepShown; }
    // The screen's textures, in the order it loaded them.
    const std::vector<cNarrowString>& getTexturePaths() const { return m_texturePaths; }
    // Keeps the fade level there is now, given back when the screen goes, and holds it at full;
    // again after a scene made under the screen set the level it enters with.
    void holdFade();

protected:
    // Loads the textures in group 0; remembers which of them were not loaded
    // before, the only ones it unloads again.
    void loadTextures(std::vector<cNarrowString> paths);
    void unloadTextures();
    void showProgress(cPicture& bar, int32_t step, int32_t total);
    // The bar is placed by its top-left corner, under the box's centre.
    void placeBar(cPicture& bar, const cPoint& boxCentre, float depth);
    void restoreFade();
    static void runFrame();

    cRect m_barRect{{37.0f, 0.0f}, {222.0f, 128.0f}};
    cPoint m_barTextureSize{256.0f, 128.0f};
    float m_savedFadeLevel = 255.0f;

private:
    static void runStepFrame();

    std::vector<cNarrowString> m_texturePaths;
    bool m_stepShown = false;
    std::vector<cNarrowString> m_ownTextures;
};
