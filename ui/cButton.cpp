/*
 * Holds the push logic the button kinds share. The pointer route asks takesPress, then calls
 * onPress and later onRelease, which set and clear the pressed flag and call the owner's three
 * handlers; pressByKey calls all three at once. A look is an index into per-look texture and font
 * arrays: pickLook chooses it from the disabled, pressed and hover flags, and applyPushLook sets
 * it using the hover that trackHover stored for the frame. The caption follows the button on show,
 * hide and alpha.
 */
#include "ui/cButton.h"

#include "ui/cText.h"
#include "ui/controlStyle.h"
#include "ui/hitTests.h"

cButton::cButton(cWidget* parent) : cPicture(parent) {}

// The caption (a child in the widget tree as well) goes with the button's
// members, before the picture part.
cButton::~cButton() = default;

void cButton::onShow()
{
    cPicture::onShow();
    if (m_caption)
        m_caption->show();
}

void cButton::onHide()
{
    cPicture::onHide();
    if (m_caption)
        m_caption->hide();
}

bool cButton::takesPress(const cPoint& point) const
{
    // All four must hold. The hit shape comes from containsPoint, which a kind may override.
    return isEnabled() && isVisible() && isActive() && containsPoint(point);
}

void cButton::onPress()
{
    m_pressed = true;
    if (m_onPress)
        m_onPress();
}

void cButton::onRelease()
{
    if (!isEnabled() || !isVisible())
        return;
    if (m_onRelease)
        m_onRelease();
    // The flag is cleared only here. A press dragged off and released elsewhere keeps it until
    // trackHover sees the pointer gone.
    if (isMouseOver() && m_pressed) {
        m_pressed = false;
        if (m_onClick)
            m_onClick();
    }
}

void cButton::pressByKey()
{
    if (!isEnabled() || !isVisible())
        return;
    // The flag is cleared first, so a pointer press already under way cannot also end in a click
    // later.
    m_pressed = false;
    if (m_onPress)
        m_onPress();
    if (m_onRelease)
        m_onRelease();
    if (m_onClick)
        m_onClick();
}

void cButton::setAlpha(uint8_t alpha)
{
    cPicture::setAlpha(alpha);
    if (m_caption)
        m_caption->setAlpha(alpha);
}

void cButton::setLook(int look)
{
    setTexture(0, m_textures[look]);
    if (m_caption)
        m_caption->setTexture(0, m_fonts[look]);
}

bool cButton::isShowing(int look) const
{
    return textureName(0) == m_textures[look];
}

int cButton::pickLook(bool disabled, bool pressed, bool hovered) const
{
    if (disabled)
        return lookDisabled;
    if (pressed) {
        if (!isShowing(lookPressed))
            controlstyle::playSound(m_soundPressed);
        return lookPressed;
    }
    if (!hovered)
        return lookNormal;
    if (!isShowing(lookHover) && !isShowing(lookPressed))
        controlstyle::playSound(m_soundActive);
    return lookHover;
}

void cButton::trackHover()
{
    m_hovered = isMouseOver();
    if (!m_hovered)
        setPressed(false);
}

void cButton::applyPushLook()
{
    if (!isVisible())
        return;
    const int look = pickLook(!isEnabled(), isPressed(), m_hovered);
    if (look == lookNormal || look == lookDisabled || !isShowing(look))
        setLook(look);
}

cPoint cButton::getTopLeft() const
{
    // Example: position (100, 50) and size (40, 20) give the top left (80, 40).
    if (testTransformFlag(transformCentered))
        return getPosition() - cPoint(m_size.x / 2.0f, m_size.y / 2.0f);
    return getPosition();
}

bool cButton::containsPoint(const cPoint& point) const
{
    // The top left is passed as the polygon's origin, as it is for the rectangle.
    if (m_polygon.size() >= 3)
        return hittest::inPolygon(point, m_polygon, getTopLeft());
    return hittest::inRectangle(point, getTopLeft(), m_size);
}

void cButton::setCaption(std::unique_ptr<cText> caption)
{
    m_caption = std::move(caption);
}

void cButton::dropCaption()
{
    m_caption.reset();
}
