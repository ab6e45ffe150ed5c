#pragma once
// The loading screen of the first menu: the menu background and the logo
// above the box; the box slides away downwards when the screen closes.
#include "game/cLoadingScreenBase.h"

#include <memory>

class cMenuLoadingScreen : public cLoadingScreenBase {
public:
    cMenuLoadingScreen();
    // Plays the closing slide, unless an error is on its way out.
    ~cMenuLoadingScreen() override;

    void setProgress(int32_t step, int32_t total) override;
    cPicture& getLoadingBox() { return *m_loadingBox; }
    cPicture& getProgressBar() { return *m_progressBar; }

    // The slide's frames; bounded even when frames take no time.
    int32_t slide();

private:
    std::unique_ptr<cPicture> m_background;
    std::unique_ptr<cPicture> m_logo;
    std::unique_ptr<cPicture> m_loadingBox;
    std::unique_ptr<cPicture> m_progressBar;
    int m_uncaughtAtStart;
    bool m_slid = false;
};
