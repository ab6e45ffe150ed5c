#include "ui/cTextButton.h"

#include "engine/core/cIniReader.h"
#include "ui/cText.h"
#include "ui/configValues.h"
#include "ui/controlStyle.h"
#include "ui/hitTests.h"

cTextButton::cTextButton(cWidget* owner) : cButton(owner)
{
}

cTextButton::~cTextButton()
{
    hide();
    disable();
}

void cTextButton::load(const cIniReader& ini, const cWideString& section)
{
    cPicture::load(ini, section);
    const cWideString text = config::text(ini, section, L"text");
    const cControlStyle style = controlstyle::find(ini, section, L"BUTTON");
    const cIniReader& s = *style.ini;
    if (!text.empty()) {
        dropCaption();
        setCaption(controlstyle::createCaption(*this, style, text, m_textOffset));
        m_fonts[lookNormal] = config::name(s, style.section, L"font_normal");
        m_fonts[lookPressed] = config::name(s, style.section, L"font_pressed");
        m_fonts[lookHover] = config::name(s, style.section, L"font_hover");
        m_fonts[lookDisabled] = config::name(s, style.section, L"font_disabled");
        getCaption()->setTexture(0, m_fonts[lookNormal]);
    }
    config::point(m_size, s, style.section, L"size");
    m_textures[lookNormal] = config::name(s, style.section, L"texture_normal");
    m_textures[lookPressed] = config::name(s, style.section, L"texture_pressed");
    m_textures[lookHover] = config::name(s, style.section, L"texture_hover");
    m_textures[lookDisabled] = config::name(s, style.section, L"texture_disabled");
    setTexture(0, m_textures[lookNormal]);
    m_soundActive = config::name(s, style.section, L"sound_active");
    m_soundPressed = config::name(s, style.section, L"sound_pressed");
    for (const cPoint& corner : controlstyle::readPolygon(style))
        addHitPoint(corner);
}

bool cTextButton::hitTest(const cPoint& p) const
{
    return hittest::inRectangle(p, getTopLeft(), m_size);
}

bool cTextButton::hitPolygon(const cPoint& p, const cPoint& topLeft) const
{
    return hittest::inPolygon(p, m_polygon, topLeft);
}

void cTextButton::update()
{
    cWidget::update();
    trackHover();
    applyState();
}

void cTextButton::applyState()
{
    applyPushLook();
}
