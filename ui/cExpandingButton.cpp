/*
 * Builds a push button from three pictures: its own middle picture, cut to the caption width plus
 * spacing, and two child end pieces placed on either side. load reads the widths, a caption and
 * per-look textures from the style section, then layoutPieces positions everything. Each update
 * takes the hover through trackHover and lets applyPushLook pick the look, and the setLook
 * override also swaps both ends' textures. Hits are tested against the whole bar.
 */
#include "ui/cExpandingButton.h"

#include "ui/cText.h"
#include "ui/controlStyle.h"
#include "ui/hitTests.h"

cExpandingButton::cExpandingButton(cWidget* parent)
    : cButton(parent),
      m_leftPiece(std::make_unique<cPicture>(this)),
      m_rightPiece(std::make_unique<cPicture>(this))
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
    const cConfigSection own(ini, section);
    const cWideString text = own.text("text");
    const cConfigSection style = controlstyle::find(own, L"EXPANDING_BUTTON");
    // The old caption goes whether or not the section has text, so reloading without text leaves
    // no caption.
    dropCaption();
    if (!text.empty()) {
        setCaption(std::make_unique<cText>(this));
        cText& caption = *getCaption();
        caption.readKeys(style);
        caption.setString(text);
        caption.setDepth(getDepth() + 2.0f);
        m_fonts[lookNormal] = style.name("font_normal");
        m_fonts[lookPressed] = style.name("font_pressed");
        m_fonts[lookHover] = style.name("font_hover");
        m_fonts[lookDisabled] = style.name("font_disabled");
        caption.setTexture(0, m_fonts[lookNormal]);
    }
    style.get("height", m_height);
    style.get("width_left", m_widthLeft);
    style.get("width_right", m_widthRight);
    style.get("width_space", m_widthSpace);
    style.get("width_text", m_widthText);
    // A text width of zero in the style means the width of the rendered caption.
    if (getCaption() && m_widthText == 0)
        m_widthText = static_cast<int32_t>(getCaption()->getWidth());
    static const char* const keys[12] = {
        "texture_normal",   "texture_pressed",   "texture_hover",   "texture_disabled",
        "texture_normal_l", "texture_pressed_l", "texture_hover_l", "texture_disabled_l",
        "texture_normal_r", "texture_pressed_r", "texture_hover_r", "texture_disabled_r",
    };
    // Keys come normal, pressed, hover, disabled; the looks are kept normal, hover, pressed, disabled.
    static const int looks[4] = {lookNormal, lookPressed, lookHover, lookDisabled};
    for (int k = 0; k < 4; ++k) {
        m_textures[looks[k]] = style.name(keys[k]);
        for (int end = 0; end < 2; ++end)
            m_endTextures[end * lookCount + looks[k]] = style.name(keys[(end + 1) * 4 + k]);
    }
    for (cPicture* end : {m_leftPiece.get(), m_rightPiece.get()}) {
        // Both ends load the button's own section and sit one depth step above the middle; the
        // caption sits two steps above it.
        end->load(ini, section);
        end->setDepth(getDepth() + 1.0f);
    }
    m_soundActive = style.name("sound_active");
    m_soundPressed = style.name("sound_pressed");
    layoutPieces();
    applyState();
}

void cExpandingButton::layoutPieces()
{
    const cPoint p = getPosition();
    // Example: a text of 100, ends of 20 each and spacing of 5 give a full width of 150 and a
    // middle of 110, with the ends centred 65 to the left and right.
    m_fullSize = cPoint(static_cast<float>(m_widthLeft + m_widthRight + m_widthText + 2 * m_widthSpace),
                        static_cast<float>(m_height));
    if (cText* caption = getCaption(); caption && m_widthText != 0) {
        cPoint at = p;
        // For alignments 1 and 2 the caption moves half the text width left or right; otherwise it
        // stays at the centre. Integer halves drop the odd pixel.
        if (caption->getAlign() == 1)
            at.x -= static_cast<float>(m_widthText / 2);
        else if (caption->getAlign() == 2)
            at.x += static_cast<float>(m_widthText / 2);
        caption->setPosition(at);
    }
    cRect middle;
    middle.makeRect(0.0f, 0.0f, static_cast<float>(m_widthText + 2 * m_widthSpace), static_cast<float>(m_height));
    setLayerTextureRect(0, middle);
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
    // Unlike cButton, this tests the full bar, not m_size or a polygon.
    const cPoint topLeft = testTransformFlag(transformCentered)
                               ? getPosition() - cPoint(m_fullSize.x / 2.0f, m_fullSize.y / 2.0f)
                               : getPosition();
    return hittest::inRectangle(p, topLeft, m_fullSize);
}
