#include "ui/cTextButton.h"

#include "ui/cText.h"
#include "ui/controlStyle.h"
#include "ui/hitTests.h"

namespace {

enum eLook { lookNormal = 0, lookHover = 1, lookPressed = 2, lookDisabled = 3 };

} // namespace

cTextButton::cTextButton(cWidget* owner) : cPicture(owner)
{
}

cTextButton::~cTextButton()
{
    hide();
    disable();
    delete m_caption;
    m_caption = nullptr;
}

void cTextButton::load(const cIniReader& ini, const cWideString& section)
{
    cPicture::load(ini, section);
    const cConfigSection own(ini, section);
    const cWideString text = own.text("text");
    const cConfigSection style = controlstyle::find(own, L"BUTTON");
    if (!text.empty()) {
        delete m_caption;
        m_caption = controlstyle::createCaption(*this, style, text, m_textOffset);
        m_fonts[lookNormal] = style.name("font_normal");
        m_fonts[lookPressed] = style.name("font_pressed");
        m_fonts[lookHover] = style.name("font_hover");
        m_fonts[lookDisabled] = style.name("font_disabled");
        m_caption->setTexture(0, m_fonts[lookNormal]);
    }
    style.get("size", m_size);
    m_textures[lookNormal] = style.name("texture_normal");
    m_textures[lookPressed] = style.name("texture_pressed");
    m_textures[lookHover] = style.name("texture_hover");
    m_textures[lookDisabled] = style.name("texture_disabled");
    setTexture(0, m_textures[lookNormal]);
    m_soundActive = style.name("sound_active");
    m_soundPressed = style.name("sound_pressed");
    for (const cPoint& corner : style.points("v"))
        addHitPoint(corner);
}

void cTextButton::onShow()
{
    cPicture::onShow();
    if (m_caption)
        m_caption->show();
}

void cTextButton::onHide()
{
    cPicture::onHide();
    if (m_caption)
        m_caption->hide();
}

void cTextButton::setAlpha(uint8_t alpha)
{
    cPicture::setAlpha(alpha);
    if (m_caption)
        m_caption->setAlpha(alpha);
}

void cTextButton::onEnable()
{
    cPicture::onEnable();
    bindKey(520, &cTextButton::onMouseDown, this);
    bindKey(512, &cTextButton::onMouseUp, this);
}

void cTextButton::onDisable()
{
    cPicture::onDisable();
    unbindKey(520, &cTextButton::onMouseDown, this);
    unbindKey(512, &cTextButton::onMouseUp, this);
}

cPoint cTextButton::getTopLeft() const
{
    if (testTransformFlag(transformCentered))
        return getPosition() - cPoint(m_size.x / 2.0f, m_size.y / 2.0f);
    return getPosition();
}

bool cTextButton::hitTest(const cPoint& p) const
{
    return hittest::inRectangle(p, getTopLeft(), m_size);
}

bool cTextButton::hitPolygon(const cPoint& p, const cPoint& topLeft) const
{
    return hittest::inPolygon(p, m_polygon, topLeft);
}

bool cTextButton::isUnderCursor() const
{
    if (!isActive())
        return false;
    const cPoint cursor = getCursorPos();
    if (m_polygon.size() >= 3)
        return hitPolygon(cursor, getTopLeft());
    return hitTest(cursor);
}

void cTextButton::update()
{
    cWidget::update();
    m_hover = isUnderCursor();
    if (!m_hover)
        m_pressed = false;
    applyState();
}

void cTextButton::setLook(int look)
{
    setTexture(0, m_textures[look]);
    if (m_caption)
        m_caption->setTexture(0, m_fonts[look]);
}

void cTextButton::applyState()
{
    if (!isVisible())
        return;
    const cNarrowString current = getTexture(0);
    if (!isEnabled()) {
        setLook(lookDisabled);
    } else if (m_pressed) {
        if (!(current == m_textures[lookPressed])) {
            controlstyle::playSound(m_soundPressed);
            setLook(lookPressed);
        }
    } else if (!m_hover) {
        setLook(lookNormal);
    } else if (!(current == m_textures[lookHover])) {
        // Coming back from the pressed look is silent.
        if (!(current == m_textures[lookPressed]))
            controlstyle::playSound(m_soundActive);
        setLook(lookHover);
    }
}

void cTextButton::onMouseDown(void* context)
{
    auto* button = static_cast<cTextButton*>(context);
    if (!button->isEnabled() || !button->isVisible())
        return;
    if (!button->isUnderCursor())
        return;
    button->m_pressed = true;
    if (button->m_pressHandler)
        button->m_pressHandler(button);
}

void cTextButton::onMouseUp(void* context)
{
    auto* button = static_cast<cTextButton*>(context);
    if (!button->isEnabled() || !button->isVisible())
        return;
    if (button->m_releaseHandler)
        button->m_releaseHandler(button);
    if (button->isUnderCursor() && button->m_pressed) {
        button->m_pressed = false;
        if (button->m_clickHandler)
            button->m_clickHandler(button);
    }
}
