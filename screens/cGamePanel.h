#pragma once
// The base of the level's modal panels: shown, it drops in from above with a
// bounce and freezes the game's logic; a button makes it shoot back up, and
// once it is out of view the follow-up its button chose runs and the logic
// goes on. Its controls take no clicks while it moves. It is modal: while it
// is shown no press reaches what lies under it, until it starts to leave:
// from then on it takes no press, and a press goes to whatever lies under it
// by that one's own rule, as it would once the panel is gone.
#include "ui/cMenuScreen.h"
#include "ui/cPanel.h"

class cGamePanel : public cPanel {
public:
    using Operation = void (*)(cGamePanel* panel);

    explicit cGamePanel(cWidget* parent = nullptr);
    ~cGamePanel() override;

    void update() override;
    // Shows the controls and starts the drop.
    void onShow() override;
    bool takesPress(const cPoint& point) const override;

    // Installing another step makes its sound due again.
    void setStep(Operation step);
    Operation getStep() const { return m_step; }
    void setOnClosed(Operation operation) { m_onClosed = operation; }
    Operation getOnClosed() const { return m_onClosed; }
    // Runs the follow-up, then clears it and the step (whatever it installed).
    void finishStep();
    bool isLeaving() const { return m_step == &cGamePanel::stepDisappear; }

    static void stepAppear(cGamePanel* panel);
    static void stepDisappear(cGamePanel* panel);

    const cSwingMotion& getSlide() const { return m_slide; }
    const cPoint& getTarget() const { return m_target; }
    const cPoint& getHiddenPoint() const { return m_hidden; }

    // The panel with every control; the continue panel adds its sparkles.
    virtual void activateAll() { updateChildren(); }
    void deactivateAll() { deactivateControls(); }

protected:
    // After the configuration is loaded: the configured place becomes the
    // target, and the panel waits 700 above it, hidden and disabled whatever
    // its configuration said (a panel comes in only when its owner shows it).
    void placeAndHide();
    void resetSlide();
    // The level's panels freeze its logic while they drop in; a panel over a
    // screen that keeps running (the shop) does not.
    void setFreezesLogic(bool freezes) { m_freezesLogic = freezes; }
    // False while the configuration is being loaded: the show and hide hooks
    // then leave the owner's state alone.
    bool isPlaced() const { return m_placed; }

private:
    cSwingMotion m_slide;
    cPoint m_target;
    cPoint m_hidden;
    Operation m_step = nullptr;
    Operation m_onClosed = nullptr;
    bool m_soundPending = true;
    bool m_placed = false;
    bool m_freezesLogic = true;
};
