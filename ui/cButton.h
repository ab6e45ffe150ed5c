#pragma once
// What every button kind shares: the left button's press (and release) when
// the pointer's route finds it on top, enabled, shown and active, the pressed
// flag and the owner's handlers, the hover the last update found, a caption it
// owns, and a picture and caption font per look with the sounds of entering
// the pressed and the hover looks. A kind with its own answer to the pointer
// (a check box, a track bar) overrides onPress and onRelease.
#include "ui/cHandler.h"
#include "ui/cPicture.h"

#include <memory>
#include <vector>

class cText;

class cButton : public cPicture {
public:
    enum eLook : int { lookNormal = 0, lookHover, lookPressed, lookDisabled, lookCount };

    explicit cButton(cWidget* parent = nullptr);
    ~cButton() override;

    // The caption follows the button's own showing and hiding.
    void onShow() override;
    void onHide() override;
    bool takesPress(const cPoint& point) const override;
    // The route gives a press only to the button that takes it: the pressed
    // flag, then the press handler.
    void onPress() override;
    // Wherever the pointer went: the release handler, then, over the button
    // after a press on it, the click handler. A release elsewhere leaves the
    // flag set; nothing is heard while the button is disabled or hidden.
    void onRelease() override;
    // A key that stands for the button: the press, the release and the click,
    // and nothing stays pressed.
    void pressByKey();
    void setPressHandler(cHandler handler) { m_onPress = std::move(handler); }
    void setReleaseHandler(cHandler handler) { m_onRelease = std::move(handler); }
    void setClickHandler(cHandler handler) { m_onClick = std::move(handler); }
    // A press began over the button and has not ended.
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed) { m_pressed = pressed; }
    // The caption fades with the button.
    void setAlpha(uint8_t alpha) override;

    cText* getCaption() const { return m_caption.get(); }
    void addHitPoint(const cPoint& corner) { m_polygon.push_back(corner); }
    const cPoint& getSize() const { return m_size; }
    // The position, or the position less half the size for a centred sprite.
    cPoint getTopLeft() const;

protected:
    // The polygon when it has 3 or more corners, else the rectangle of the size.
    bool containsPoint(const cPoint& point) const override;
    // The look's picture, and its font on the caption when there is one.
    virtual void setLook(int look);
    // The look of the flags, first match: disabled, pressed, hovered, normal.
    // Entering the pressed look plays its sound; entering hover plays the other
    // one, except when coming back from the pressed look.
    int pickLook(bool disabled, bool pressed, bool hovered) const;
    // The push buttons' look: nothing while hidden; the pressed and hover
    // looks are set only when they are not on already.
    void applyPushLook();
    // The look whose picture is shown now.
    bool isShowing(int look) const;
    // The hover of this frame from isMouseOver; a press that left is cancelled.
    void trackHover();
    // A caption being replaced is dropped before its successor is made.
    void setCaption(std::unique_ptr<cText> caption);
    void dropCaption();

    bool m_hovered = false;
    cPoint m_size;
    std::vector<cPoint> m_polygon;
    cNarrowString m_textures[lookCount];
    cNarrowString m_fonts[lookCount];
    cNarrowString m_soundActive;
    cNarrowString m_soundPressed;

private:
    std::unique_ptr<cText> m_caption;
    cHandler m_onPress;
    cHandler m_onRelease;
    cHandler m_onClick;
    bool m_pressed = false;
};
