#pragma once
// The question whether to quit: YES fades the whole scene to black and then
// reports quitting, NO reports staying at once while the panel leaves.
#include "screens/cDropScreen.h"

#include <memory>
#include <optional>

class cExpandingButton;
class cPicture;

class cExitScreen : public cDropScreen {
public:
    explicit cExitScreen(cWidget* parent = nullptr);
    ~cExitScreen() override;

    cExpandingButton* getYesButton() const { return m_yes.get(); }
    cExpandingButton* getNoButton() const { return m_no.get(); }
    enum class eChoice { quit, stay };
    // Set once a button was pressed.
    std::optional<eChoice> getChoice() const { return m_choice; }

protected:
    bool finishesAfterLeave() const override { return false; }

private:
    void answer(eChoice choice);

    std::unique_ptr<cPanel> m_panel;
    std::unique_ptr<cPicture> m_title;
    std::unique_ptr<cExpandingButton> m_yes;
    std::unique_ptr<cExpandingButton> m_no;
    std::optional<eChoice> m_choice;
};
