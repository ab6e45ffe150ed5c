#pragma once
// The panel of a lost level: the level's numbers and a button that leaves
// the level once the panel has slid out.
#include "screens/cResultPanel.h"

class cTryAgainPanel : public cResultPanel {
public:
    cTryAgainPanel(cWidget* parent, cLevelPanelOwner& level);
    ~cTryAgainPanel() override;
};
