#pragma once
// The title page: logo, main picture, a welcome line with the current
// player's name and six buttons. It comes in with a staggered intro of
// bouncing elements (the intro) and leaves in a cascade (the outro).
// A button press reports its choice at once.
#include "ui/cMenuScreen.h"

#include <array>
#include <memory>
#include <optional>

class cSprite;
class cExpandingButton;
class cPicture;
class cText;
class cTextButton;

class cMainScreen : public cMenuScreen {
public:
    // The records, in this order.
    enum eElement : size_t { logo, mainPicture, welcome, play, highscore, options, help, exitGame, playerSetup, count };
    // What a button asks for.
    enum class eChoice { play, highscore, options, help, exitGame, playerSetup };

    cMainScreen(cWidget* parent, bool firstShow);
    ~cMainScreen() override;

    void update() override;
    void setTransition(eTransition mode) override;
    void updateWelcome();

    cSprite& element(eElement which) const;
    const cSwingMotion& getMotion(eElement which) const { return m_motions[which]; }
    cText* getWelcomeText() const { return m_welcome.get(); }
    cTextButton* getButton(eElement which) const;
    cExpandingButton* getPlayerSetupButton() const { return m_playerSetup.get(); }
    // Set once the page has finished.
    std::optional<eChoice> getChoice() const { return m_choice; }

private:
    void prepareIntro();
    void stepIntro();
    void stepOutro();
    void startNext();
    void slideFromRight(cSprite& widget, cSwingMotion& motion);
    void riseFromBelow(cSprite& widget, cSwingMotion& motion);
    void swingLogo(cSprite& widget, cSwingMotion& motion);
    void choose(eChoice choice);

    bool m_firstShow;
    std::optional<eChoice> m_choice;
    std::unique_ptr<cPicture> m_logo;
    std::unique_ptr<cPicture> m_main;
    std::unique_ptr<cText> m_welcome;
    cWideString m_welcomePrefix;
    std::array<std::unique_ptr<cTextButton>, 5> m_buttons;
    std::unique_ptr<cExpandingButton> m_playerSetup;
    std::array<cSwingMotion, count> m_motions{};
    cPoint m_playStart;
    float m_delay = 0.0f;
    void (cMainScreen::*m_step)() = nullptr;
};
