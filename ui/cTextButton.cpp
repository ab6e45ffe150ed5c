/*
 * Loads the button's look and, each frame, follows hover and applies the look of its state. load
 * reads the picture's own keys, then the style: a non-empty "text" gives a new caption and the
 * four caption fonts, while size, textures, sounds and hit corners are read from the style either
 * way.
 */
#include "ui/cTextButton.h"

#include "ui/cText.h"
#include "ui/controlStyle.h"
#include "ui/hitTests.h"

cTextButton::cTextButton(cWidget* owner) : cButton(owner) {}

cTextButton::~cTextButton()
{
    hide();
    disable();
}

void cTextButton::load(const cIniReader& ini, const cWideString& section)
{
    cPicture::load(ini, section);
    const cConfigSection own(ini, section);
    const cWideString text = own.text("text");
    const cConfigSection style = controlstyle::find(own, L"BUTTON");
    if (!text.empty()) {
        dropCaption();
        setCaption(controlstyle::createCaption(*this, style, text, m_textOffset));
        m_fonts[lookNormal] = style.name("font_normal");
        m_fonts[lookPressed] = style.name("font_pressed");
        m_fonts[lookHover] = style.name("font_hover");
        m_fonts[lookDisabled] = style.name("font_disabled");
        // The caption starts in the normal font; applyState later picks among the four.
        getCaption()->setTexture(0, m_fonts[lookNormal]);
    }
    style.get("size", m_size);
    m_textures[lookNormal] = style.name("texture_normal");
    m_textures[lookPressed] = style.name("texture_pressed");
    m_textures[lookHover] = style.name("texture_hover");
    m_textures[lookDisabled] = style.name("texture_disabled");
    // Runs after cPicture::load, so the style's normal texture is the one left at index 0.
    setTexture(0, m_textures[lookNormal]);
    m_soundActive = style.name("sound_active");
    m_soundPressed = style.name("sound_pressed");
    // Corners are added in the style's order, and hitPolygon needs them clockwise on the screen.
    for (const cPoint& corner : style.points("v"))
        addHitPoint(corner);
}

bool cTextButton::hitTest(const cPoint& p) const
{
    // Edges count as inside: with top-left (0,0) and size (10,5), the point (10,5) hits.
    return hittest::inRectangle(p, getTopLeft(), m_size);
}

bool cTextButton::hitPolygon(const cPoint& p, const cPoint& topLeft) const
{
    return hittest::inPolygon(p, m_polygon, topLeft);
}

void cTextButton::update()
{
    // The widget update, then hover, then the look, so applyState sees this frame's hover.
    cWidget::update();
    trackHover();
    applyState();
}

void cTextButton::applyState()
{
    applyPushLook();
}
