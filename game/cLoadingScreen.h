#pragma once
// The plain loading screen: a box with a bar in the middle of the screen.
#include "game/cLoadingScreenBase.h"

#include <memory>

class cLoadingScreen : public cLoadingScreenBase {
public:
    cLoadingScreen();
    ~cLoadingScreen() override;

    void setProgress(int32_t step, int32_t total) override;
    cPicture& getProgressBar() { return *m_progressBar; }

private:
    std::unique_ptr<cPicture> m_background;
    std::unique_ptr<cPicture> m_progressBar;
};
