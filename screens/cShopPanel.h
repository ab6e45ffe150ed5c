#pragma once
// The base of the shop's modal panels: it drops in with a bounce, takes no
// clicks while it moves and rises out when a button closes it; the shop's
// logic runs on under it.
#include "screens/cGamePanel.h"

class cShopPanel : public cGamePanel {
public:
    explicit cShopPanel(cWidget* parent);
    ~cShopPanel() override;
};
