#include "ui/cCheckButton.h"

#include "ui/cText.h"
#include "ui/controlStyle.h"
#include "ui/hitTests.h"

namespace {

enum eLook { lookNormal = 0, lookHover = 1, lookDisabled = 2 };

} // namespace

cCheckButton::cCheckButton(cWidget* owner) : cPicture(owner)
{
}

cCheckButton::~cCheckButton()
{
    hide();
    disable();
    delete m_caption;
    m_caption = nullptr;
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
        delete m_caption;
        m_caption = controlstyle::createCaption(*this, style, text, m_textOffset);
        m_fonts[lookNormal] = style.name("font_normal");
        m_fonts[lookHover] = style.name("font_hover");
        m_fonts[lookDisabled] = style.name("font_disabled");
        m_caption->setTexture(0, m_fonts[lookNormal]);
    }
    style.get("size", m_size);
    static const char* const keys[6] = {"texture_normal_on", "texture_normal_off", "texture_hover_on",
                                        "texture_hover_off", "texture_disabled_on", "texture_disabled_off"};
    for (int i = 0; i < 6; ++i)
        m_textures[i] = style.name(keys[i]);
    setTexture(0, m_textures[1]);
    for (const cPoint& corner : style.points("v"))
        addHitPoint(corner);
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
    if (state == m_state)
        return;
    m_state = state;
    applyState();
}

void cCheckButton::applyState()
{
    if (!(m_state & checkShown))
        return;
    const int look = (m_state & checkDisabled) ? lookDisabled : (m_state & checkHovered) ? lookHover : lookNormal;
    setTexture(0, m_textures[look * 2 + ((m_state & checkChecked) ? 0 : 1)]);
    if (m_caption)
        m_caption->setTexture(0, m_fonts[look]);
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
    cPicture::onEnable();
    bindKey(512, &cCheckButton::onMouseUp, this);
    bindKey(520, &cCheckButton::onMouseDown, this);
    setState(m_state & ~static_cast<uint32_t>(checkDisabled));
}

void cCheckButton::onDisable()
{
    cPicture::onDisable();
    unbindKey(512, &cCheckButton::onMouseUp, this);
    unbindKey(520, &cCheckButton::onMouseDown, this);
    setState(m_state | checkDisabled);
}

void cCheckButton::setScaleXY(const cPoint& scale)
{
    cPicture::setScaleXY(scale);
    if (m_caption)
        m_caption->setScaleXY(scale);
}

void cCheckButton::setAlpha(uint8_t alpha)
{
    cPicture::setAlpha(alpha);
    if (m_caption)
        m_caption->setAlpha(alpha);
}

cPoint cCheckButton::getTopLeft() const
{
    if (testTransformFlag(transformCentered))
        return getPosition() - cPoint(m_size.x / 2.0f, m_size.y / 2.0f);
    return getPosition();
}

bool cCheckButton::isUnderCursor() const
{
    if (!isActive())
        return false;
    const cPoint cursor = getCursorPos();
    if (m_polygon.size() >= 3)
        return hittest::inPolygon(cursor, m_polygon, getTopLeft());
    return hittest::inRectangle(cursor, getTopLeft(), m_size);
}

void cCheckButton::update()
{
    cWidget::update();
    const uint32_t hovered = isUnderCursor() ? checkHovered : 0u;
    setState((m_state & ~static_cast<uint32_t>(checkHovered)) | hovered);
}

void cCheckButton::onMouseDown(void* context)
{
    auto* button = static_cast<cCheckButton*>(context);
    const uint32_t state = button->m_state;
    if ((state & checkDisabled) || !(state & checkShown) || !button->isUnderCursor())
        return;
    button->setState(state ^ checkChecked);
}

void cCheckButton::onMouseUp(void* context)
{
    auto* button = static_cast<cCheckButton*>(context);
    const uint32_t state = button->m_state;
    if ((state & checkDisabled) || !(state & checkShown) || !button->isUnderCursor())
        return;
    if (button->m_changeHandler)
        button->m_changeHandler(button);
}
