#pragma once
// The panel shown before a minigame: a title, up to two paragraphs and a
// picture for the mode, and one button that sends it away and starts the
// game. The constructor only makes the controls; the scene then loads the
// panel with the mode's section of the start texts.
#include "minigame/cMgPanel.h"

#include <memory>

class cExpandingButton;
class cPicture;
class cText;

class cMgStartPanel : public cMgPanel {
public:
    cMgStartPanel(cWidget* parent, cMgPanelOwner& owner);
    ~cMgStartPanel() override;

    // The panel's own layout, then the texts of `section` in `document`
    // ("TIME" or "ENDLESS"). Only the first load places the panel.
    void load(const cIniReader& document, const cWideString& section) override;
    void onShow() override;

    cPicture* getTitle() const { return m_title.get(); }
    cText* getDescription1() const { return m_description1.get(); }
    cPicture* getPicture() const { return m_picture.get(); }
    cText* getDescription2() const { return m_description2.get(); }
    cExpandingButton* getButton() const { return m_button.get(); }

private:
    std::unique_ptr<cPicture> m_title;
    std::unique_ptr<cText> m_description1;
    std::unique_ptr<cPicture> m_picture;
    std::unique_ptr<cText> m_description2;
    std::unique_ptr<cExpandingButton> m_button;
};
