#include "ui/cExpandingButton.h"

#include "ui/cText.h"
#include "ui/configValues.h"
#include "ui/controlStyle.h"
#include "ui/hitTests.h"

cExpandingButton::cExpandingButton(cWidget* parent)
    : cButton(parent), m_leftPiece(std::make_unique<cPicture>(this)), m_rightPiece(std::make_unique<cPicture>(this))
{
}

cExpandingButton::~cExpandingButton()
{
    hide();
    disable();
}

void cExpandingButton::update()
{
    cPicture::update();
    trackHover();
    applyState();
}

void cExpandingButton::load(const cIniReader& ini, const cWideString& section)
{
    cPicture::load(ini, section);
    const cWideString text = config::text(ini, section, L"text");
    const cControlStyle style = controlstyle::find(ini, section, L"EXPANDING_BUTTON");
    const cIniReader& s = *style.ini;
    dropCaption();
    if (!text.empty()) {
        setCaption(std::make_unique<cText>(this));
        cText& caption = *getCaption();
        caption.load(s, style.section);
        caption.setString(text);
        caption.setDepth(getDepth() + 2.0f);
        m_fonts[lookNormal] = config::name(s, style.section, L"font_normal");
        m_fonts[lookPressed] = config::name(s, style.section, L"font_pressed");
        m_fonts[lookHover] = config::name(s, style.section, L"font_hover");
        m_fonts[lookDisabled] = config::name(s, style.section, L"font_disabled");
        caption.setTexture(0, m_fonts[lookNormal]);
    }
    config::number(m_height, s, style.section, L"height");
    config::number(m_widthLeft, s, style.section, L"width_left");
    config::number(m_widthRight, s, style.section, L"width_right");
    config::number(m_widthSpace, s, style.section, L"width_space");
    config::number(m_widthText, s, style.section, L"width_text");
    if (getCaption() && m_widthText == 0)
        m_widthText = static_cast<int32_t>(getCaption()->getWidth());
    static const wchar_t* const keys[12] = {
        L"texture_normal",   L"texture_pressed",   L"texture_hover",   L"texture_disabled",
        L"texture_normal_l", L"texture_pressed_l", L"texture_hover_l", L"texture_disabled_l",
        L"texture_normal_r", L"texture_pressed_r", L"texture_hover_r", L"texture_disabled_r",
    };
    // Keys come normal, pressed, hover, disabled; the looks are kept normal, hover, pressed, disabled.
    static const int looks[4] = {lookNormal, lookPressed, lookHover, lookDisabled};
    for (int k = 0; k < 4; ++k) {
        m_textures[looks[k]] = config::name(s, style.section, keys[k]);
        for (int end = 0; end < 2; ++end)
            m_endTextures[end * lookCount + looks[k]] = config::name(s, style.section, keys[(end + 1) * 4 + k]);
    }
    for (cPicture* end : {m_leftPiece.get(), m_rightPiece.get()}) {
        end->load(ini, section);
        end->setDepth(getDepth() + 1.0f);
    }
    m_soundActive = config::name(s, style.section, L"sound_active");
    m_soundPressed = config::name(s, style.section, L"sound_pressed");
    layoutPieces();
    applyState();
}

void cExpandingButton::layoutPieces()
{
    const cPoint p = getPosition();
    m_fullSize = cPoint(static_cast<float>(m_widthLeft + m_widthRight + m_widthText + 2 * m_widthSpace),
                        static_cast<float>(m_height));
    if (cText* caption = getCaption(); caption && m_widthText != 0) {
        cPoint at = p;
        if (caption->getAlign() == 1)
            at.x -= static_cast<float>(m_widthText / 2);
        else if (caption->getAlign() == 2)
            at.x += static_cast<float>(m_widthText / 2);
        caption->setPosition(at);
    }
    cRect middle;
    middle.makeRect(0.0f, 0.0f, static_cast<float>(m_widthText + 2 * m_widthSpace), static_cast<float>(m_height));
    setTextureRect(middle);
    m_leftPiece->setPosition(p - cPoint(static_cast<float>(m_widthText / 2 + m_widthLeft / 2 + m_widthSpace), 0.0f));
    m_rightPiece->setPosition(p + cPoint(static_cast<float>(m_widthText / 2 + m_widthRight / 2 + m_widthSpace), 0.0f));
}

void cExpandingButton::setLook(int look)
{
    cButton::setLook(look);
    m_leftPiece->setTexture(0, m_endTextures[look]);
    m_rightPiece->setTexture(0, m_endTextures[lookCount + look]);
}

void cExpandingButton::applyState()
{
    applyPushLook();
}

bool cExpandingButton::containsPoint(const cPoint& p) const
{
    const cPoint topLeft = testTransformFlag(transformCentered)
                               ? getPosition() - cPoint(m_fullSize.x / 2.0f, m_fullSize.y / 2.0f)
                               : getPosition();
    return hittest::inRectangle(p, topLeft, m_fullSize);
}
