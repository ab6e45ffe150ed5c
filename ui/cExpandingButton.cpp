#include "ui/cExpandingButton.h"

#include "engine/devices/cInputManager.h"
#include "ui/cText.h"
#include "ui/controlStyle.h"
#include "ui/hitTests.h"

cExpandingButton::cExpandingButton(cWidget* parent)
    : cPicture(parent), m_leftPiece(new cPicture(this)), m_rightPiece(new cPicture(this))
{
}

cExpandingButton::~cExpandingButton()
{
    hide();
    disable();
    delete m_leftPiece;
    delete m_rightPiece;
    delete m_caption;
}

void cExpandingButton::update()
{
    cPicture::update();
    m_hovered = isHovered();
    if (!m_hovered)
        m_pressed = false;
    applyState();
}

void cExpandingButton::load(const cIniReader& ini, const cWideString& section)
{
    cPicture::load(ini, section);
    const cConfigSection own(ini, section);
    const cWideString text = own.text("text");
    const cConfigSection style = controlstyle::find(own, L"EXPANDING_BUTTON");
    delete m_caption;
    m_caption = nullptr;
    if (!text.empty()) {
        m_caption = new cText(this);
        m_caption->readKeys(style);
        m_caption->setString(text);
        m_caption->setDepth(getDepth() + 2.0f);
        m_captionTextures[lookNormal] = style.name("font_normal");
        m_captionTextures[lookPressed] = style.name("font_pressed");
        m_captionTextures[lookHover] = style.name("font_hover");
        m_captionTextures[lookDisabled] = style.name("font_disabled");
        m_caption->setTexture(0, m_captionTextures[lookNormal]);
    }
    style.get("height", m_height);
    style.get("width_left", m_widthLeft);
    style.get("width_right", m_widthRight);
    style.get("width_space", m_widthSpace);
    style.get("width_text", m_widthText);
    if (m_caption && m_widthText == 0)
        m_widthText = static_cast<int32_t>(m_caption->getWidth());
    static const char* const keys[12] = {
        "texture_normal",   "texture_pressed",   "texture_hover",   "texture_disabled",
        "texture_normal_l", "texture_pressed_l", "texture_hover_l", "texture_disabled_l",
        "texture_normal_r", "texture_pressed_r", "texture_hover_r", "texture_disabled_r",
    };
    // Keys come normal, pressed, hover, disabled; the looks are kept normal, hover, pressed, disabled.
    static const int looks[4] = {lookNormal, lookPressed, lookHover, lookDisabled};
    for (int piece = 0; piece < 3; ++piece)
        for (int k = 0; k < 4; ++k)
            m_pieceTextures[piece * 4 + looks[k]] = style.name(keys[piece * 4 + k]);
    for (cPicture* end : {m_leftPiece, m_rightPiece}) {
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
    m_fullSize = cPoint(static_cast<float>(m_widthLeft + m_widthRight + m_widthText + 2 * m_widthSpace),
                        static_cast<float>(m_height));
    if (m_caption && m_widthText != 0) {
        cPoint at = p;
        if (m_caption->getAlign() == 1)
            at.x -= static_cast<float>(m_widthText / 2);
        else if (m_caption->getAlign() == 2)
            at.x += static_cast<float>(m_widthText / 2);
        m_caption->setPosition(at);
    }
    cRect middle;
    middle.makeRect(0.0f, 0.0f, static_cast<float>(m_widthText + 2 * m_widthSpace), static_cast<float>(m_height));
    setTextureRect(middle);
    m_leftPiece->setPosition(p - cPoint(static_cast<float>(m_widthText / 2 + m_widthLeft / 2 + m_widthSpace), 0.0f));
    m_rightPiece->setPosition(p + cPoint(static_cast<float>(m_widthText / 2 + m_widthRight / 2 + m_widthSpace), 0.0f));
}

void cExpandingButton::setLook(int look)
{
    setTexture(0, m_pieceTextures[look]);
    m_leftPiece->setTexture(0, m_pieceTextures[4 + look]);
    m_rightPiece->setTexture(0, m_pieceTextures[8 + look]);
    if (m_caption)
        m_caption->setTexture(0, m_captionTextures[look]);
}

void cExpandingButton::applyState()
{
    if (!isVisible())
        return;
    const cNarrowString shown = getTexture(0);
    if (!isEnabled()) {
        setLook(lookDisabled);
    } else if (m_pressed) {
        if (!(shown == m_pieceTextures[lookPressed])) {
            controlstyle::playSound(m_soundPressed);
            setLook(lookPressed);
        }
    } else if (m_hovered) {
        if (!(shown == m_pieceTextures[lookHover])) {
            if (!(shown == m_pieceTextures[lookPressed]))
                controlstyle::playSound(m_soundActive);
            setLook(lookHover);
        }
    } else {
        setLook(lookNormal);
    }
}

bool cExpandingButton::isHovered() const
{
    if (!isActive())
        return false;
    const cPoint topLeft = testTransformFlag(transformCentered)
                               ? getPosition() - cPoint(m_fullSize.x / 2.0f, m_fullSize.y / 2.0f)
                               : getPosition();
    return hittest::inRectangle(getCursorPos(), topLeft, m_fullSize);
}

void cExpandingButton::onShow()
{
    cPicture::onShow();
    if (m_caption)
        m_caption->show();
}

void cExpandingButton::onHide()
{
    cPicture::onHide();
    if (m_caption)
        m_caption->hide();
}

void cExpandingButton::onEnable()
{
    cPicture::onEnable();
    bindKey(cInputManager::kMousePressed, &cExpandingButton::onMouseDown, this);
    bindKey(cInputManager::kMouseReleased, &cExpandingButton::onMouseUp, this);
}

void cExpandingButton::onDisable()
{
    cPicture::onDisable();
    unbindKey(cInputManager::kMousePressed, &cExpandingButton::onMouseDown, this);
    unbindKey(cInputManager::kMouseReleased, &cExpandingButton::onMouseUp, this);
}

void cExpandingButton::setAlpha(uint8_t alpha)
{
    cPicture::setAlpha(alpha);
    if (m_caption)
        m_caption->setAlpha(alpha);
}

void cExpandingButton::onMouseDown(void* context)
{
    auto* button = static_cast<cExpandingButton*>(context);
    if (!button->isEnabled() || !button->isVisible() || !button->isHovered())
        return;
    button->m_pressed = true;
    if (button->m_pressHandler)
        button->m_pressHandler(button);
}

void cExpandingButton::onMouseUp(void* context)
{
    auto* button = static_cast<cExpandingButton*>(context);
    if (!button->isEnabled() || !button->isVisible())
        return;
    if (button->m_releaseHandler)
        button->m_releaseHandler(button);
    if (button->isHovered() && button->m_pressed) {
        button->m_pressed = false;
        if (button->m_clickHandler)
            button->m_clickHandler(button);
    }
}
