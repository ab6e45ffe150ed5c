#pragma once
// A picture that carries a group of controls: it moves, fades, re-layers,
// shows, hides, enables, disables, activates and deactivates them with itself.
// The controls belong to whoever made them; the panel keeps only pointers,
// with each control's home position and depth, and forgets a control that is
// destroyed before it. Shown and enabled, it takes the pointer's presses
// over its area (its controls lie above it and take theirs first); a modal
// panel takes every press, wherever it falls, and keeps the Escape key from
// whatever lies under it.
#include "ui/cPicture.h"

#include <vector>

class cPanel : public cPicture {
public:
    explicit cPanel(cWidget* parent = nullptr);
    ~cPanel() override;

    int32_t getType() const override { return widgetPanel; }
    void update() override;
    // The picture's keys; the position and depth it then has are the reference.
    void load(const cIniReader& ini, const cWideString& section) override;
    void onShow() override;
    void onHide() override;
    void onEnable() override { enableChildren(); }
    void onDisable() override { disableChildren(); }
    void setPosition(const cPoint& position) override;
    void setDepth(const float& depth) override;
    void setAlpha(uint8_t alpha) override;
    virtual void enableChildren();
    virtual void disableChildren();
    virtual void updateChildren();
    virtual void deactivateControls();

    bool takesPress(const cPoint& point) const override;
    bool blocksBelow() const override;
    void setModal(bool modal) { m_modal = modal; }

    // Registers a control at its position relative to the panel's reference
    // position, or re-anchors one already registered where it stands now.
    void arrangeControls(cSprite& control);
    const std::vector<cSprite*>& getControls() const { return m_controls; }
    const cPoint& getReferencePosition() const { return m_referencePosition; }

    // Called by the widgets' destructors: every panel lets go of the control.
    static void forgetControl(cSprite* control);

private:
    void removeControl(size_t index);

    std::vector<cSprite*> m_controls;
    std::vector<cPoint> m_homePositions;
    std::vector<float> m_homeDepths;
    cPoint m_referencePosition;
    float m_referenceDepth = 0.0f;
    bool m_modal = false;
};
