#pragma once
// A one-line text input: a background picture, a text element that shows the
// typed text and a second one that blinks a cursor after it. Typed characters
// are appended or the last one deleted; Enter and Escape go to two handlers.
// Enter is heard on its release; Escape comes by the Escape route, which
// reaches the box while it is shown, active and has an Escape handler.
// What is typed while the shown box waits for its page to come in (a slow
// first frame draws the drop out) is kept and added once the box is active.
#include "ui/cHandler.h"
#include "ui/cPicture.h"

#include <array>
#include <memory>

class cText;

class cEditBox : public cPicture {
public:
    // The scan code whose release the box answers.
    static constexpr int32_t kEnterKey = 28;

    explicit cEditBox(cWidget* parent = nullptr);
    ~cEditBox() override;

    int32_t getType() const override { return widgetEditBox; }
    void update() override;
    // The picture keys and "text", "cursor" and "ini" of the section; the style
    // file named by "ini" gives the sections "paths" and "sizes".
    void load(const cIniReader& ini, const cWideString& section) override;
    void onShow() override;
    void onHide() override;
    void onEnable() override;
    void onDisable() override;
    void setDepth(const float& depth) override;
    void setAlpha(uint8_t alpha) override;

    void setEnterHandler(cHandler handler) { m_enterHandler = std::move(handler); }
    void setEscapeHandler(cHandler handler) { m_escapeHandler = std::move(handler); }

    void setText(const cWideString& text);
    const cWideString& getText() const { return m_buffer; }

    void onChar(char16_t character);
    // Adds, in typed order, what was kept while the box was not active yet;
    // the box does so itself at its next update once active.
    void takeWaiting();
    void onEnter();
    bool takesEscape() const override;
    void onEscape() override;

    cText* getTextElement() const { return m_textElement.get(); }
    cText* getCursorElement() const { return m_cursorElement.get(); }
    bool isCursorShown() const { return m_cursorShown; }
    uint32_t getMaxTextSize() const { return m_maxTextSize; }

private:
    static void enterKey(void* context);
    static void typedChar(char16_t character, void* context);
    // A plain search of the font's glyph table, which adds nothing to it; a font
    // that is not loaded holds no character.
    bool fontHasGlyph(char16_t character) const;

    std::unique_ptr<cText> m_textElement;
    std::unique_ptr<cText> m_cursorElement;
    bool m_hidden = true;
    cNarrowString m_fontPicture;
    cWideString m_cursorString;
    cWideString m_buffer;
    uint32_t m_maxTextSize = 0;
    float m_cursorSpeed = 0.0f;
    cHandler m_enterHandler;
    cHandler m_escapeHandler;
    float m_blinkTimer = 0.0f;
    bool m_blinkStarted = false;
    bool m_cursorShown = false;
    std::array<char16_t, 64> m_waiting{};
    uint32_t m_waitingCount = 0;

    // The box whose character handler the input manager holds, if any.
    static inline cEditBox* s_captureHolder = nullptr;
};
