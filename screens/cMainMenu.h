#pragma once
// The scene of the main-menu state: two backgrounds, at most one live page of
// each kind, the switches between them with a rotating switch sound, and the
// menu's own outcome (start playing or quit) for the game object to poll.
#include "engine/scene/cObject.h"
#include "game/cGameScreen.h"

#include <array>
#include <memory>

class cMenuScreen;
class cPicture;

class cMainMenu : public cObject, public cResultScreen<eMainMenuResult> {
public:
    // The menu's pages.
    enum class ePage { none, main, play, highscore, options, help, exit, playerSetup, playerName };

    cMainMenu(cWidget* parent, bool firstShow);
    ~cMainMenu() override;

    void update() override { process(); }
    void process();

    void requestScreen(ePage page);
    ePage getRequestedScreen() const { return m_requestedScreen; }
    bool isFinished() const override { return m_finished; }
    eMainMenuResult getResult() const override { return m_result; }
    // An open options page shows the switched display.
    void onDisplayChanged() override { refreshOptions(); }
    // "OP" opens every level.
    bool onDeveloperCode(const std::string& code) override;
    // The live page of that kind, null when there is none.
    cMenuScreen* getScreen(ePage page) const;
    uint8_t getBackgroundAlpha() const;

    void enableAllLevels();
    void refreshOptions();
    void playSwitchSound();

private:
    void createScreen(ePage page);
    template <class tPage>
    tPage* page(ePage which) const
    {
        return dynamic_cast<tPage*>(getScreen(which));
    }
    // Back to the title page from a page that leaves.
    void backToMain();
    void actOnFinished(cMenuScreen& screen);
    void sweepScreens();
    void fadeInBackground();
    void fadeOutBackground();
    void setBackgroundAlpha(float alpha);

    int32_t m_switchSound = 0;
    bool m_finished = false;
    eMainMenuResult m_result = eMainMenuResult::play;
    ePage m_requestedScreen = ePage::main;
    // One slot per page, none's left empty.
    std::array<std::unique_ptr<cMenuScreen>, static_cast<size_t>(ePage::playerName) + 1> m_screens;
    std::unique_ptr<cPicture> m_background1;
    std::unique_ptr<cPicture> m_background2;
    bool m_switchPending = true;
    bool m_firstShow;
    void (cMainMenu::*m_backgroundStep)() = nullptr;
    float m_backgroundAlpha = 0.0f;
    // Made in this frame: the sweep leaves it to show first.
    cMenuScreen* m_newScreen = nullptr;
};
