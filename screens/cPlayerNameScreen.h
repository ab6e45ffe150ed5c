#pragma once
// The first page of a new installation: a name typed into an edit box and
// confirmed with OK, Enter or Escape becomes the first player; an empty one
// is refused with the menu's error sound and a word that a name is needed.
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
    cText* getPrompt() const { return m_text.get(); }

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
    // Said in the prompt's place once an empty name was refused.
    cWideString m_nameNeeded;
    // A name was taken: a second Enter or OK adds no second player.
    bool m_accepted = false;
};
