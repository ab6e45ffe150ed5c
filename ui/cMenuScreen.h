#pragma once
// The base of every full-screen menu page: a fade in from black and out to
// black through the graphics manager's fade level, a finished flag (a page
// with a choice keeps it in its own words), and two motion steps that pages
// use to bring their widgets in.
#include "engine/scene/cObject.h"
#include "ui/cKeyButtons.h"

class cSprite;

// How a page comes and goes. The base runs the two fades; a page that moves
// its widgets runs its own modes and the base keeps none for them, so a
// page's getTransition() is other than none only while it fades.
enum class eTransition : int32_t {
    none,
    fadeIn,
    fadeOut,
    // The title page's staggered bounce in and its cascade out.
    intro,
    outro,
    // A page's main panel drops in from above and leaves upwards.
    dropIn,
    leave,
    // The player setup's three small panels, each dropping in and rising out.
    newIn,
    newOut,
    deleteIn,
    deleteOut,
    existIn,
    existOut,
};

// The swing-in motion of one widget, filled by the page.
struct cSwingMotion {
    float restX = 0.0f;
    float restY = 0.0f;
    float speed = 0.0f;
    float factor = 0.0f;
    // Non-zero while the motion runs.
    float running = 0.0f;
    float time = 0.0f;
    // 0 or less idle, 1 rising, 2 settling.
    float phase = 0.0f;
};

// Where a swing starts; by default the drop that menu pages and the game's
// panels come in with.
struct cSwingStart {
    float speed = 200.0f;
    float running = 1.0f;
    float time = -2.5f;
    float phase = 0.0f;
};

// The swing toward its rest at target.
cSwingMotion makeSwingMotion(const cPoint& target, const cSwingStart& start = {});

class cMenuScreen : public cObject {
public:
    explicit cMenuScreen(cWidget* parent = nullptr);
    ~cMenuScreen() override;

    void update() override;
    virtual void setTransition(eTransition mode);
    virtual eTransition getTransition() const { return m_transition; }
    virtual bool isFinished() const { return m_finished; }
    virtual void setFinished(bool finished) { m_finished = finished; }
    virtual void fadeIn();
    virtual void fadeOut();

    void moveWidget(cSprite& widget, const cPoint& velocity);
    void swingWidget(cSprite& widget, cSwingMotion& motion);
    // The same drop for any owner that keeps a swing record (the game panels).
    static void swingStep(cSprite& widget, cSwingMotion& motion, float dt);

    // Enter presses the page's default button and Escape its way back, while
    // the page takes keys; a page without such a button takes no such key. A
    // key while the page's panel drops in acts once it has landed.
    bool takesEscape() const override { return holdsKeys() || (takesKeys() && m_keys.takesEscape()); }
    void onEscape() override;
    bool takesEnter() const override { return holdsKeys() || (takesKeys() && m_keys.takesEnter()); }
    void onEnterKey() override;

protected:
    // Shown, enabled and active: between the end of a page's coming in and
    // the start of its leave.
    virtual bool takesKeys() const { return isVisible() && isEnabled() && isActive(); }
    // While a panel of the page drops in: a key is held for its landing.
    virtual bool holdsKeys() const { return false; }
    // The key held during the drop, let go of; the landing acts on it with
    // actOnKey, once the page takes keys again.
    eKeyPress takeHeldKey() { return m_keys.takeHeld(); }
    void actOnKey(eKeyPress key);
    void setEnterButton(cButton* button) { m_keys.setEnter(button); }
    void setEscapeButton(cButton* button) { m_keys.setEscape(button); }
    void setKeyButtons(cButton* enter, cButton* escape) { m_keys.set(enter, escape); }

private:
    cKeyButtons m_keys;
    eTransition m_transition = eTransition::none;
    void (cMenuScreen::*m_transitionHandler)() = nullptr;
    bool m_finished = false;
};
