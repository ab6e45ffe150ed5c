#pragma once
// The main menu as the game object's screen of the menu state.
#include "game/cGameScreen.h"

class cMainMenu;

class cMenuStateScreen : public cGameScreen {
public:
    cMenuStateScreen(cGame& owner, bool firstShow);
    ~cMenuStateScreen() override;

    bool isFinished() const override;
    int32_t getResult() const override;
    void onDisplayChanged() override;
    bool onDeveloperCode(const std::string& code) override;

private:
    std::unique_ptr<cMainMenu> m_menu;
};
