#pragma once
// A one-line text input: a background picture, a text element that shows the
// typed text and a second one that blinks a cursor after it. Typed characters
// are appended or the last one deleted; Enter and Escape go to two handlers.
// Enter is heard on its release; Escape comes by the Escape route, which
// reaches the box while it is shown, active and has an Escape handler.
#include "ui/cPicture.h"

#include <memory>

class cText;

class cEditBox : public cPicture {
public:
    using Handler = void (*)(cEditBox* box);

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

    virtual Handler getEnterHandler() const { return m_enterHandler; }
    virtual void setEnterHandler(Handler handler) { m_enterHandler = handler; }
    virtual Handler getEscapeHandler() const { return m_escapeHandler; }
    virtual void setEscapeHandler(Handler handler) { m_escapeHandler = handler; }

    void setText(const cWideString& text);
    const cWideString& getText() const { return m_buffer; }

    void onChar(char16_t character);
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
    Handler m_enterHandler = nullptr;
    Handler m_escapeHandler = nullptr;
    float m_blinkTimer = 0.0f;
    bool m_blinkStarted = false;
    bool m_cursorShown = false;

    // The box whose character handler the input manager holds, if any.
    static inline cEditBox* s_captureHolder = nullptr;
};
