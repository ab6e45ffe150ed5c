#pragma once
// The base of the shop's modal panels: it drops in with a bounce, takes no
// clicks while it moves, rises out when a button closes it, and reports
// which one did once it is out of view.
#include "screens/cGamePanel.h"

#include <cstdint>

class cShopPanel : public cGamePanel {
public:
    enum eResult : int32_t { resultNone = 0, resultContinue, resultMenu };

    explicit cShopPanel(cWidget* parent);
    ~cShopPanel() override;

    // A new showing starts without a result.
    void onShow() override;
    // Set: the panel rises out (unless it is rising already). Cleared: the
    // result goes too.
    virtual void setFinished(bool finished);
    virtual int32_t getResult() const { return m_result; }
    bool isFinished() const { return m_finished; }
    // True once, when the panel was closed and its rise has ended.
    bool consumePending();

protected:
    void setResult(int32_t result) { m_result = result; }

private:
    bool m_finished = false;
    int32_t m_result = resultNone;
};
