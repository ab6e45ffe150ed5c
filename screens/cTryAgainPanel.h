#pragma once
// The panel of a lost level: the level's numbers, a button that leaves the
// level to try it again and one that leaves it for the main menu, each once
// the panel has slid out. Enter tries again; Escape is the way to the menu.
#include "screens/cResultPanel.h"

class cTryAgainPanel : public cResultPanel {
public:
    cTryAgainPanel(cWidget* parent, cLevelPanelOwner& level);
    ~cTryAgainPanel() override;

    cExpandingButton* getMenuButton() const { return m_menu.get(); }

private:
    void toMenu();

    std::unique_ptr<cExpandingButton> m_menu;
};
