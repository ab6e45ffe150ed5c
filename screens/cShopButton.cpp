/*
 * Draws one shop entry: a button with an icon, two texts and a "sold" mark, all placed relative to
 * it inside a scrolling list. m_state holds bit flags (shown, hovered, selected, disabled), and
 * every change goes through setState to updateLook. updateLook picks one of four looks for
 * textures, fonts and icon, and passes the item its state number. update sets hover from the
 * cursor and onRelease selects. buy marks the entry sold and disables it, and setPosition then no
 * longer enables it; while the button lies outside the list area it is hidden and disabled.
 */
#include "screens/cShopButton.h"

#include "engine/config/cConfigSection.h"
#include "screens/cShopItem.h"
#include "ui/cText.h"
#include "ui/controlStyle.h"

cShopButton::cShopButton(cWidget* parent, const cList& list)
    : cButton(parent),
      m_list(list),
      m_topText(std::make_unique<cText>(this)),
      m_bottomText(std::make_unique<cText>(this)),
      m_icon(std::make_unique<cPicture>(this)),
      m_soldPicture(std::make_unique<cPicture>(this))
{
}

cShopButton::~cShopButton()
{
    hide();
    disable();
}

void cShopButton::load(const cIniReader& ini, const cWideString&)
{
    // Sounds and size always come from SHOP_BUTTON. Only the four textures switch to
    // SHOP_BUTTON_INTERIOR for an interior item, so m_item must be set before load for that
    // choice.
    const cConfigSection button(ini, cWideString(L"SHOP_BUTTON"));
    cPicture::load(ini, cWideString(L"SHOP_BUTTON"));
    m_soundActive = button.name("sound_active");
    m_soundPressed = button.name("sound_pressed");
    const bool interior = m_item && m_item->isInterior();
    const cConfigSection looks(ini, cWideString(interior ? L"SHOP_BUTTON_INTERIOR" : L"SHOP_BUTTON"));
    m_textures[lookNormal] = looks.name("texture_normal");
    m_textures[lookHover] = looks.name("texture_hover");
    m_textures[lookPressed] = looks.name("texture_pressed");
    m_textures[lookDisabled] = looks.name("texture_disabled");
    setTexture(0, m_textures[lookNormal]);

    const cConfigSection top(ini, cWideString(L"SHOP_BUTTON_TEXT_TOP"));
    m_fonts[lookNormal] = top.name("font_normal");
    m_fonts[lookHover] = top.name("font_hover");
    m_fonts[lookPressed] = top.name("font_pressed");
    m_fonts[lookDisabled] = top.name("font_disabled");
    const cConfigSection bottom(ini, cWideString(L"SHOP_BUTTON_TEXT_BOTTOM"));
    m_bottomFont = bottom.name("font");
    m_bottomFonts[fontNormal] = bottom.name("font_normal");
    m_bottomFonts[fontHover] = bottom.name("font_hover");
    m_bottomFonts[fontPressed] = bottom.name("font_pressed");
    m_bottomFonts[fontDisabled] = bottom.name("font_disabled");
    // The low-cash fonts have no disabled entry; updateLook never uses them with the disabled
    // look.
    m_bottomFontLowCash = bottom.name("font_lowcash");
    m_bottomFontsLowCash[fontNormal] = bottom.name("font_normal_lowcash");
    m_bottomFontsLowCash[fontHover] = bottom.name("font_hover_lowcash");
    m_bottomFontsLowCash[fontPressed] = bottom.name("font_pressed_lowcash");

    // The children load at offsets that are shifted by the button's position. The icon offset is
    // kept because updateLook places the icon again with a hover lift.
    const cPoint at = getPosition();
    m_icon->load(ini, cWideString(L"SHOP_BUTTON_ICON"));
    m_iconOffset = m_icon->getPosition();
    m_icon->setTexture(0, m_item ? m_item->getIcon() : cNarrowString());
    m_icon->setPosition(at + m_iconOffset);
    m_soldPicture->load(ini, cWideString(L"PICTURE_SOLD"));
    m_soldPicture->setPosition(at);
    m_soldPicture->hide();
    for (cText* text : {m_topText.get(), m_bottomText.get()}) {
        text->load(ini, cWideString(text == m_topText.get() ? L"SHOP_BUTTON_TEXT_TOP" : L"SHOP_BUTTON_TEXT_BOTTOM"));
        text->setPosition(text->getPosition() + at);
    }
    m_topText->setTexture(0, m_fonts[lookNormal]);
    // An empty font name keeps the text's current font.
    if (!m_bottomFont.empty())
        m_bottomText->setFont(m_bottomFont);
    m_bottomText->setTexture(0, m_bottomFonts[fontNormal]);
    button.get("size", m_size);
    updateRect();
}

void cShopButton::updateRect()
{
    const cPoint& at = getPosition();
    // The hit rectangle lies one unit inside the size on each side: size 100x40 at (200,100) gives
    // x 151..249 and y 81..119.
    m_left = at.x - m_size.x / 2.0f + 1.0f;
    m_right = at.x + m_size.x / 2.0f - 1.0f;
    m_top = at.y - m_size.y / 2.0f + 1.0f;
    m_bottom = at.y + m_size.y / 2.0f - 1.0f;
}

bool cShopButton::inList(const cPoint& point) const
{
    return m_list.isInListArea(point);
}

bool cShopButton::hitTest(const cPoint& point) const
{
    // A hit needs the point inside that rectangle, a list that is not moving, and both the point
    // and the button's centre inside the list area, so a button half scrolled out is not clicked
    // through its visible half.
    return point.x >= m_left && point.x <= m_right && point.y >= m_top && point.y <= m_bottom && m_list.isIdle() &&
           inList(point) && inList(getPosition());
}

bool cShopButton::isHovered() const
{
    return (m_state & stateHovered) && isVisible() && !(m_state & stateDisabled);
}

void cShopButton::setState(uint32_t state)
{
    m_state = state;
    updateLook();
}

void cShopButton::updateLook()
{
    if (!(m_state & stateShown))
        return;
    // Disabled beats selected, which beats hovered; the item gets 1 to 4 for normal, hover,
    // pressed and disabled.
    int look = lookNormal;
    int32_t itemState = 1;
    if (m_state & stateDisabled) {
        look = lookDisabled;
        itemState = 4;
    } else if (m_state & stateSelected) {
        look = lookPressed;
        itemState = 3;
    } else if (m_state & stateHovered) {
        look = lookHover;
        itemState = 2;
    }
    // isShowing is checked before setTexture changes the look, so a sound marks entering the
    // pressed or hover look.
    if (look == lookPressed && !isShowing(lookPressed))
        controlstyle::playSound(m_soundPressed);
    else if (look == lookHover && !isShowing(lookHover))
        controlstyle::playSound(m_soundActive);
    setTexture(0, m_textures[look]);
    m_topText->setTexture(0, m_fonts[look]);
    // Low cash colours the price only while the button is not disabled.
    const bool lowCash = m_lowCash && look != lookDisabled;
    m_bottomText->setTexture(0, lowCash ? m_bottomFontsLowCash[look] : m_bottomFonts[look]);
    // Hover lifts the icon two units (y -2); every other look puts it back at its offset.
    const cPoint lift = look == lookHover ? cPoint(0.0f, -2.0f) : cPoint();
    if (m_item)
        m_icon->setTexture(0, look == lookDisabled ? m_item->getSoldIcon() : m_item->getIcon());
    m_icon->setPosition(getPosition() + m_iconOffset + lift);
    if (m_item)
        m_item->setState(itemState);
}

void cShopButton::update()
{
    // Hover follows the cursor only while the button is active, and setState runs only on a
    // change.
    const bool hovered = isActive() && hitTest(getCursorPos());
    if (hovered != ((m_state & stateHovered) != 0))
        setState(hovered ? (m_state | stateHovered) : (m_state & ~uint32_t(stateHovered)));
    cPicture::update();
}

void cShopButton::onRelease()
{
    if (!isEnabled() || !isVisible())
        return;
    // The press flag is cleared on every release that gets this far. Selecting needs a press begun
    // on the button and a release still over it, while the button is shown and active and neither
    // disabled nor already selected.
    const bool pressed = isPressed();
    setPressed(false);
    if (!pressed || (m_state & (stateDisabled | stateSelected)) || !(m_state & stateShown) || !isActive() ||
        !hitTest(getCursorPos()))
        return;
    // Selected stays set, so a second release does nothing.
    setState(m_state | stateSelected);
    if (m_onSelect)
        m_onSelect();
}

void cShopButton::onEnable()
{
    cButton::onEnable();
    setState(m_state & ~uint32_t(stateDisabled));
}

void cShopButton::onDisable()
{
    cButton::onDisable();
    setState(m_state | stateDisabled);
}

void cShopButton::onShow()
{
    cButton::onShow();
    // An unsold button's sold mark is hidden again after the base show.
    if (!m_sold)
        m_soldPicture->hide();
    setState(m_state | stateShown);
}

void cShopButton::onHide()
{
    cButton::onHide();
    // Clearing the flag directly skips updateLook, which would return at once without it anyway.
    m_state &= ~uint32_t(stateShown);
}

void cShopButton::setPosition(const cPoint& position)
{
    // The texts, the icon and the sold mark are children: they move along.
    cButton::setPosition(position);
    updateRect();
    // The button stays shown while its top or bottom edge at its centre x is in the list area, and
    // is hidden and disabled once both are outside. A sold button is shown again but not
    // re-enabled.
    if (!inList({position.x, m_top}) && !inList({position.x, m_bottom})) {
        hide();
        disable();
    } else {
        show();
        if (!m_sold)
            enable();
    }
}

void cShopButton::setCash(int32_t cash)
{
    // Low cash means the price exceeds cash, and with no item it is never low. The low-cash base
    // font is used only when it is set.
    m_lowCash = m_item && m_item->getPrice() > cash;
    const cNarrowString& font = m_lowCash && !m_bottomFontLowCash.empty() ? m_bottomFontLowCash : m_bottomFont;
    if (!font.empty())
        m_bottomText->setFont(font);
    updateLook();
}

bool cShopButton::buy(cShopCash& cash)
{
    // Fails when the button is sold already, has no item, or the item refuses the purchase; only
    // success marks it sold, disables it and shows the mark.
    if (m_sold || !m_item || !m_item->applyPurchase(cash))
        return false;
    m_sold = true;
    setState(m_state | stateDisabled);
    m_soldPicture->show();
    return true;
}

void cShopButton::setTopText(const cWideString& text)
{
    m_topText->setString(text);
}

void cShopButton::setBottomText(const cWideString& text)
{
    m_bottomText->setString(text);
}
