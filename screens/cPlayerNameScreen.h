#pragma once
// The first page of a new installation: a name typed into an edit box and
// confirmed with OK or Enter becomes the first player; an empty one is
// refused with the menu's error sound.
#include "screens/cDropScreen.h"

#include <memory>

class cEditBox;
class cExpandingButton;
class cPicture;
class cText;

class cPlayerNameScreen : public cDropScreen {
public:
    explicit cPlayerNameScreen(cWidget* parent = nullptr);
    ~cPlayerNameScreen() override;

    cEditBox* getEditBox() const { return m_editBox.get(); }
    cExpandingButton* getOkButton() const { return m_ok.get(); }

protected:
    // What was typed during the drop is in the box before Enter can take it.
    void onShown() override;

private:
    void accept();

    std::unique_ptr<cPicture> m_logo;
    std::unique_ptr<cPanel> m_panel;
    std::unique_ptr<cText> m_text;
    std::unique_ptr<cEditBox> m_editBox;
    std::unique_ptr<cExpandingButton> m_ok;
    // A name was taken: a second Enter or OK adds no second player.
    bool m_accepted = false;
};
