#pragma once
// The two-state button: six textures (normal, hover, disabled, each checked
// and unchecked), an optional caption with three fonts, an optional hit
// polygon and one change handler. A press over it toggles the checked state;
// a release over it reports to the owner. The look may come from the section
// "CHECK_BUTTON" of a shared style file.
#include "ui/cButton.h"

class cText;

// Bits of the state word.
enum eCheckState : uint32_t {
    checkShown = 1,
    checkChecked = 2,
    checkDisabled = 4,
    checkHovered = 8,
};

class cCheckButton : public cButton {
public:
    explicit cCheckButton(cWidget* owner = nullptr);
    ~cCheckButton() override;

    int32_t getType() const override { return widgetCheckButton; }
    void update() override;
    void load(const cIniReader& ini, const cWideString& section) override;
    // The caption keeps its own visibility, shown and hidden only with the button.
    void onShow() override;
    void onHide() override;
    void onEnable() override;
    void onDisable() override;
    void setScaleXY(const cPoint& scale) override;
    void setChangeHandler(cHandler handler) { m_changeHandler = std::move(handler); }

    void setChecked(bool checked);
    bool isChecked() const { return (m_state & checkChecked) != 0; }
    // A different word is stored and the look picked again; an equal one changes nothing.
    void setState(uint32_t state);
    uint32_t getState() const { return m_state; }
    bool isUnderCursor() const { return isMouseOver(); }
    // By the state word alone, as the look.
    bool showsActiveCursor() const override
    {
        return (m_state & checkShown) && (m_state & checkHovered) && !(m_state & checkDisabled);
    }
    void applyState();

    // A press over it toggles the checked state; a release over it tells the owner.
    void onPress() override;
    void onRelease() override;

private:
    uint32_t m_state = 0;
    cHandler m_changeHandler;
    // Normal, hover, disabled; each checked, then unchecked.
    cNarrowString m_checkTextures[6];
    cPoint m_textOffset;
};
