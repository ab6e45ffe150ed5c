/*
 * Builds a one-line input from a background picture and two child text elements: one shows the
 * typed buffer, the other the blinking cursor string. Enabling binds the Enter key and captures
 * typed characters to onChar through static trampolines that cast their context pointer back to
 * the box; disabling undoes both. Characters that arrive before the box is active are queued and
 * replayed by takeWaiting, ahead of any new character and on the first active update. update also
 * runs the blink timer and places the cursor after the text.
 */
#include "ui/cEditBox.h"

#include "engine/config/cConfigSection.h"
#include "engine/fonts/cFont.h"
#include "engine/resources/cResourceManager.h"
#include "ui/cText.h"

cEditBox::cEditBox(cWidget* parent)
    : cPicture(parent),
      m_textElement(std::make_unique<cText>(this)),
      m_cursorElement(std::make_unique<cText>(this))
{
}

cEditBox::~cEditBox()
{
    hide();
    disable();
}

void cEditBox::load(const cIniReader& ini, const cWideString& section)
{
    cPicture::load(ini, section);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cConfigSection own(ini, section);
    const cIniReader& style = *resources->getIniFile(own.name("ini"));
    const cConfigSection paths(style, cWideString(L"paths")), sizes(style, cWideString(L"sizes"));

    m_fontPicture = paths.name("name_font");
    const cNarrowString fontName = paths.name("name_font_param");
    for (cText* element : {m_textElement.get(), m_cursorElement.get()}) {
        element->setTexture(0, m_fontPicture);
        element->setFont(fontName);
    }
    m_textElement->setString(own.text("text"));
    m_cursorString = own.text("cursor");
    m_cursorElement->setString(m_cursorString);

    const cNarrowString align = sizes.name("text_align");
    cPoint offset;
    sizes.get("text_offset", offset);
    for (cText* element : {m_textElement.get(), m_cursorElement.get()}) {
        element->setJustifyByName(align);
        // Both elements start at the same point; update later shifts the cursor element past the
        // text.
        element->setPosition(getPosition() + offset);
    }
    sizes.get("max_text_size", m_maxTextSize);
    sizes.get("cursor_speed", m_cursorSpeed);

    for (cText* element : {m_textElement.get(), m_cursorElement.get()}) {
        element->setDepth(getDepth() + 1.0f);
        element->show();
        element->enable();
    }
    setTexture(0, paths.name("name_pic"));
}

void cEditBox::update()
{
    if (isActive())
        takeWaiting();
    // On the first update the timer is filled from the loaded cursor speed.
    if (!m_blinkStarted) {
        m_blinkStarted = true;
        m_blinkTimer = m_cursorSpeed;
    }
    m_blinkTimer -= getFrameDelta();
    // Example: with a speed of 0.5 and frames of 0.1, the timer reaches 0.0 after five frames and
    // drops below zero on the sixth, so the cursor toggles every sixth frame.
    if (m_blinkTimer < 0.0f) {
        m_cursorShown = !m_cursorShown;
        m_blinkTimer = m_cursorSpeed;
    }
    if (m_cursorShown) {
        m_cursorElement->setString(m_cursorString);
        const float textWidth = m_textElement->getWidth();
        const float cursorWidth = m_cursorElement->getWidth();
        // By default the shift is half of each width: a text of 80 and a cursor of 10 give 45.
        // Alignments 1 and 2 use the text width or the cursor width alone.
        float shift = textWidth / 2.0f + cursorWidth / 2.0f;
        if (m_textElement->getAlign() == 1)
            shift = textWidth;
        else if (m_textElement->getAlign() == 2)
            shift = cursorWidth;
        m_cursorElement->setPosition(m_textElement->getPosition() + cPoint(shift, 0.0f));
    } else {
        m_cursorElement->setString(cWideString());
    }
    cWidget::update();
}

void cEditBox::onShow()
{
    cPicture::onShow();
    m_hidden = false;
}

void cEditBox::onHide()
{
    cPicture::onHide();
    m_hidden = true;
    // Characters kept for a hidden box are dropped.
    m_waitingCount = 0;
}

void cEditBox::onEnable()
{
    cPicture::onEnable();
    bindKey(kEnterKey, &cEditBox::enterKey, this);
    captureInput(&cEditBox::typedChar, this);
    // Records this box as the holder that onDisable checks.
    s_captureHolder = this;
}

void cEditBox::onDisable()
{
    cPicture::onDisable();
    unbindKey(kEnterKey, &cEditBox::enterKey, this);
    // Another box enabled later holds the capture now; it keeps it.
    if (s_captureHolder == this) {
        releaseInputCapture();
        s_captureHolder = nullptr;
    }
}

void cEditBox::setDepth(const float& depth)
{
    cPicture::setDepth(depth);
    m_textElement->setDepth(depth + 1.0f);
    m_cursorElement->setDepth(depth + 1.0f);
}

void cEditBox::setAlpha(uint8_t alpha)
{
    cPicture::setAlpha(alpha);
    m_textElement->setAlpha(alpha);
    m_cursorElement->setAlpha(alpha);
}

void cEditBox::setText(const cWideString& text)
{
    m_buffer = text;
    m_textElement->setString(m_buffer);
}

void cEditBox::onChar(char16_t character)
{
    if (!isActive()) {
        // Once all 64 slots of the array are used, further characters are dropped.
        if (!m_hidden && isVisible() && isEnabled() && m_waitingCount < m_waiting.size())
            m_waiting[m_waitingCount++] = character;
        return;
    }
    // Queued characters go in before this one, which keeps the typed order.
    takeWaiting();
    // 8 is backspace: it removes the last character, and does nothing on an empty buffer.
    if (character == 8) {
        if (!m_buffer.empty()) {
            m_buffer.str().pop_back();
            m_textElement->setString(m_buffer);
        }
        return;
    }
    // 13 (carriage return) adds nothing; Enter is answered through the key binding.
    if (character == 13)
        return;
    // The width is measured before the character is added, so the last accepted character may
    // carry the text past the limit. Characters the font lacks are refused.
    if (m_textElement->getWidth() < static_cast<float>(m_maxTextSize) && fontHasGlyph(character)) {
        m_buffer.str().push_back(static_cast<wchar_t>(character));
        m_textElement->setString(m_buffer);
    }
}

void cEditBox::takeWaiting()
{
    const uint32_t count = m_waitingCount;
    // The count is cleared before replaying, so the takeWaiting call inside onChar finds nothing
    // to replay and does not recurse.
    m_waitingCount = 0;
    for (uint32_t i = 0; i < count; ++i)
        onChar(m_waiting[i]);
}

void cEditBox::onEnter()
{
    if (!m_hidden && isActive() && m_enterHandler)
        m_enterHandler();
}

bool cEditBox::takesEscape() const
{
    return !m_hidden && isVisible() && isEnabled() && isActive() && static_cast<bool>(m_escapeHandler);
}

void cEditBox::onEscape()
{
    if (!m_hidden && isActive() && m_escapeHandler)
        m_escapeHandler();
}

bool cEditBox::fontHasGlyph(char16_t character) const
{
    cResourceManager* resources = getResourceManager();
    const cNarrowString& name = m_textElement->getFontName();
    if (!resources || !resources->isLoaded(name))
        return false;
    return resources->getFont(name)->glyphs().count(character) != 0;
}

void cEditBox::enterKey(void* context)
{
    static_cast<cEditBox*>(context)->onEnter();
}

void cEditBox::typedChar(char16_t character, void* context)
{
    static_cast<cEditBox*>(context)->onChar(character);
}
