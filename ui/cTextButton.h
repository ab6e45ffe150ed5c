#pragma once
// The push button of menus, panels and the shop: a picture whose texture and
// caption font follow its state (normal, hover, pressed, disabled), with an
// optional caption, an optional hit polygon, two sounds and three handlers.
// The look may come from the section "BUTTON" of a shared style file.
#include "ui/cButton.h"

class cTextButton : public cButton {
public:
    explicit cTextButton(cWidget* owner = nullptr);
    ~cTextButton() override;

    int32_t getType() const override { return widgetTextButton; }
    void update() override;
    void load(const cIniReader& ini, const cWideString& section) override;

    bool hitTest(const cPoint& p) const;
    bool hitPolygon(const cPoint& p, const cPoint& topLeft) const;
    bool isUnderCursor() const { return isMouseOver(); }
    bool isHovered() const { return m_hovered; }
    bool showsActiveCursor() const override { return m_hovered; }
    // Picks the texture and caption font of the current state.
    void applyState();

private:
    cPoint m_textOffset;
};
