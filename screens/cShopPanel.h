#pragma once
// The base of the shop's modal panels: it drops in with a bounce, takes no
// clicks while it moves, rises out when a button closes it, and says so once
// it is out of view.
#include "screens/cGamePanel.h"

#include <cstdint>

class cShopPanel : public cGamePanel {
public:
    explicit cShopPanel(cWidget* parent);
    ~cShopPanel() override;

    // Set: the panel rises out (unless it is rising already).
    virtual void setFinished(bool finished);
    bool isFinished() const { return m_finished; }
    // True once, when the panel was closed and its rise has ended.
    bool consumePending();

private:
    bool m_finished = false;
};
