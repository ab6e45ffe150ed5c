#pragma once
// The base of the level's modal panels: shown, it drops in from above with a
// bounce and freezes the game's logic; a button makes it shoot back up, and
// once it is out of view the follow-up its button chose runs and the logic
// goes on. Its controls take no clicks while it moves. It is modal: while it
// is shown no press reaches what lies under it, until it starts to leave:
// from then on it takes no press, and a press goes to whatever lies under it
// by that one's own rule, as it would once the panel is gone.
#include "ui/cHandler.h"
#include "ui/cKeyButtons.h"
#include "ui/cMenuScreen.h"
#include "ui/cPanel.h"

class cLevelPanelOwner;

class cGamePanel : public cPanel {
public:
    using Operation = void (*)(cGamePanel* panel);

    // A level's panel knows the level that owns it; the shop's and the
    // minigame's have none.
    explicit cGamePanel(cWidget* parent = nullptr, cLevelPanelOwner* level = nullptr);
    ~cGamePanel() override;

    void update() override;
    // Shows the controls and starts the drop.
    void onShow() override;
    bool takesPress(const cPoint& point) const override;
    // Escape presses the panel's way back, and Enter its default, once the
    // panel rests, until it leaves; a key during the drop acts on landing.
    bool takesEscape() const override;
    void onEscape() override;
    bool takesEnter() const override;
    void onEnterKey() override;

    // Installing another step makes its sound due again.
    void setStep(Operation step);
    Operation getStep() const { return m_step; }
    // Runs the follow-up, then clears it and the step (whatever it installed).
    void finishStep();
    bool isLeaving() const { return m_step == &cGamePanel::stepDisappear; }
    bool isDropping() const { return m_step == &cGamePanel::stepAppear; }
    // The panel rises, and once it is out of view the follow-up runs (none:
    // only the rise). A panel that rises already keeps the follow-up it rises
    // with: a later choice must not replace one already made.
    void leave(cHandler followUp = nullptr);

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
    // The buttons the keys press; without one the panel takes no such key.
    void setKeyButtons(cButton* enter, cButton* escape) { m_keys.set(enter, escape); }
    // Keeps a key that came during the drop for the landing, where it goes
    // to onEnterKey or onEscape as a key at rest does.
    void holdKey(eKeyPress key) { m_keys.hold(key); }
    // The level's panels freeze its logic while they drop in; a panel over a
    // screen that keeps running (the shop) does not.
    void setFreezesLogic(bool freezes) { m_freezesLogic = freezes; }
    // False while the configuration is being loaded: the show and hide hooks
    // then leave the owner's state alone.
    bool isPlaced() const { return m_placed; }
    // Null for a panel outside a level.
    cLevelPanelOwner* level() const { return m_level; }
    // True while the owner keeps the game paused on its own (it fades out):
    // a panel that has slid out then leaves the pause alone.
    virtual bool ownerHoldsPause() const;

private:
    void pressHeldKey();

    cSwingMotion m_slide;
    cPoint m_target;
    cPoint m_hidden;
    Operation m_step = nullptr;
    cHandler m_onClosed;
    cKeyButtons m_keys;
    cLevelPanelOwner* m_level;
    bool m_soundPending = true;
    bool m_placed = false;
    bool m_freezesLogic = true;
};
