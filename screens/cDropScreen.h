#pragma once
// A menu page whose main panel drops in from above with a bounce and leaves
// upwards (the drop-in and leave transitions). The page takes no input until
// the drop has ended; then Escape presses its way back (Back, Cancel, No, or
// the OK of a page that only shows something) and Enter its default (OK, Yes).
// A key pressed during the drop acts once the panel has landed.
#include "ui/cMenuScreen.h"

class cPanel;

class cDropScreen : public cMenuScreen {
public:
    explicit cDropScreen(cWidget* parent = nullptr);
    ~cDropScreen() override;

    void update() override;
    void setTransition(eTransition mode) override;

    const cSwingMotion& getMotion() const { return m_motion; }
    const cPanel* getMainPanel() const { return m_mainPanel; }

protected:
    // The panel's configured place becomes the target; the panel then waits
    // 700 above it, which is also where it leaves to.
    void placePanel(cPanel& panel, float phase = 0.0f);
    bool holdsKeys() const override { return m_step == &cDropScreen::stepShow; }
    virtual void stepShow();
    virtual void stepHide();
    // Once, when the drop has ended and the page is active.
    virtual void onShown() {}
    // Every frame of the leave.
    virtual void onLeaving() {}
    // Pages whose button reports the choice at once do not set it again.
    virtual bool finishesAfterLeave() const { return true; }
    cPanel* m_mainPanel = nullptr;
    cSwingMotion m_motion;
    cPoint m_startPosition;

private:
    void (cDropScreen::*m_step)() = nullptr;
};
