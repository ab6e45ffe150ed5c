/*
 * Keeps the check button's look in a four-bit state word (shown, checked, disabled, hovered)
 * instead of the widget flags. onShow, onHide, onEnable, onDisable and update each fold their
 * change into the word through setState, which reapplies the look only when the word differs.
 * applyState maps the word to one of six textures and one caption font. A press toggles the
 * checked bit and the release that follows calls the change handler, both only while the word says
 * shown and enabled and the pointer is over the button.
 */
#include "ui/cCheckButton.h"

#include "ui/cText.h"
#include "ui/controlStyle.h"

cCheckButton::cCheckButton(cWidget* owner) : cButton(owner) {}

cCheckButton::~cCheckButton()
{
    hide();
    disable();
}

void cCheckButton::load(const cIniReader& ini, const cWideString& section)
{
    cPicture::load(ini, section);
    const cConfigSection own(ini, section);
    const cWideString text = own.text("text");
    bool checked = false;
    own.get("checked", checked);
    if (checked)
        m_state |= checkChecked;
    const cConfigSection style = controlstyle::find(own, L"CHECK_BUTTON");
    if (!text.empty()) {
        dropCaption();
        setCaption(controlstyle::createCaption(*this, style, text, m_textOffset));
        m_fonts[lookNormal] = style.name("font_normal");
        m_fonts[lookHover] = style.name("font_hover");
        m_fonts[lookDisabled] = style.name("font_disabled");
        getCaption()->setTexture(0, m_fonts[lookNormal]);
    }
    style.get("size", m_size);
    static const char* const keys[6] = {"texture_normal_on", "texture_normal_off",  "texture_hover_on",
                                        "texture_hover_off", "texture_disabled_on", "texture_disabled_off"};
    for (int i = 0; i < 6; ++i)
        m_checkTextures[i] = style.name(keys[i]);
    // The unchecked normal texture is set first, so the button has a picture even when applyState
    // below returns early because the button is hidden.
    setTexture(0, m_checkTextures[1]);
    for (const cPoint& corner : style.points("v"))
        addHitPoint(corner);
    // The word starts from the flags as they stand after loading; later changes arrive through the
    // show and enable hooks.
    if (isVisible())
        m_state |= checkShown;
    if (!isEnabled())
        m_state |= checkDisabled;
    // A button loaded checked shows the checked picture at once.
    applyState();
}

void cCheckButton::setChecked(bool checked)
{
    setState(checked ? (m_state | checkChecked) : (m_state & ~static_cast<uint32_t>(checkChecked)));
}

void cCheckButton::setState(uint32_t state)
{
    // An unchanged word returns here, which is why load calls applyState directly.
    if (state == m_state)
        return;
    m_state = state;
    applyState();
}

void cCheckButton::applyState()
{
    // Nothing is applied while hidden; onShow sets the shown bit through setState, which applies
    // the look at that point.
    if (!(m_state & checkShown))
        return;
    const int look = (m_state & checkDisabled) ? lookDisabled : (m_state & checkHovered) ? lookHover : lookNormal;
    // Pairs in the order normal, hover, disabled.
    const int pair = look == lookDisabled ? 2 : look == lookHover ? 1 : 0;
    // Example: hovered and unchecked gives pair 1 and index 1 * 2 + 1 = 3, the hover-off texture.
    // Disabled wins over hovered.
    setTexture(0, m_checkTextures[pair * 2 + ((m_state & checkChecked) ? 0 : 1)]);
    if (cText* caption = getCaption())
        caption->setTexture(0, m_fonts[look]);
}

void cCheckButton::onShow()
{
    cPicture::onShow();
    setState(m_state | checkShown);
}

void cCheckButton::onHide()
{
    cPicture::onHide();
    setState(m_state & ~static_cast<uint32_t>(checkShown));
}

void cCheckButton::onEnable()
{
    cButton::onEnable();
    setState(m_state & ~static_cast<uint32_t>(checkDisabled));
}

void cCheckButton::onDisable()
{
    cButton::onDisable();
    setState(m_state | checkDisabled);
}

void cCheckButton::setScaleXY(const cPoint& scale)
{
    cPicture::setScaleXY(scale);
    if (cText* caption = getCaption())
        caption->setScaleXY(scale);
}

void cCheckButton::update()
{
    cWidget::update();
    const uint32_t hovered = isUnderCursor() ? checkHovered : 0u;
    // The hover bit is replaced every frame, but setState redraws only on entering or leaving.
    setState((m_state & ~static_cast<uint32_t>(checkHovered)) | hovered);
}

// The state word decides here, not the widget's flags: it is what the look shows.
void cCheckButton::onPress()
{
    const uint32_t state = m_state;
    if ((state & checkDisabled) || !(state & checkShown) || !isUnderCursor())
        return;
    setState(state ^ checkChecked);
}

void cCheckButton::onRelease()
{
    const uint32_t state = m_state;
    if ((state & checkDisabled) || !(state & checkShown) || !isUnderCursor())
        return;
    if (m_changeHandler)
        m_changeHandler();
}
