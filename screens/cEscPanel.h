#pragma once
// The pause panel of a level, owned by the status bar: CANCEL goes back to
// the level, RESET leaves it, MENU leaves it for the main menu. It may be
// opened many times in one level; each opening replays the whole drop.
#include "screens/cGamePanel.h"

#include <memory>

class cExpandingButton;
class cLevelPanelOwner;
class cPicture;
class cStatusPanel;

class cEscPanel : public cGamePanel {
public:
    cEscPanel(cStatusPanel* parent, cLevelPanelOwner& level);
    ~cEscPanel() override;

    void onShow() override;
    void onHide() override;

    cExpandingButton* getCancelButton() const { return m_cancel.get(); }
    cExpandingButton* getResetButton() const { return m_reset.get(); }
    cExpandingButton* getMenuButton() const { return m_menu.get(); }

private:
    cStatusPanel* m_statusPanel;
    std::unique_ptr<cPicture> m_title;
    std::unique_ptr<cExpandingButton> m_cancel;
    std::unique_ptr<cExpandingButton> m_reset;
    std::unique_ptr<cExpandingButton> m_menu;
};
