#pragma once
// The two-state button: six textures (normal, hover, disabled, each checked
// and unchecked), an optional caption with three fonts, an optional hit
// polygon and one change handler. A press over it toggles the checked state;
// a release over it reports to the owner. The look may come from the section
// "CHECK_BUTTON" of a shared style file.
#include "ui/cPicture.h"

#include <vector>

class cCheckButton;
class cText;

using cCheckButtonHandler = void (*)(cCheckButton* button);

// Bits of the state word.
enum eCheckState : uint32_t {
    checkShown = 1,
    checkChecked = 2,
    checkDisabled = 4,
    checkHovered = 8,
};

class cCheckButton : public cPicture {
public:
    explicit cCheckButton(cWidget* owner = nullptr);
    ~cCheckButton() override;

    int32_t getType() const override { return 6; }
    void update() override;
    void load(const cIniReader& ini, const cWideString& section) override;
    void onShow() override;
    void onHide() override;
    void onEnable() override;
    void onDisable() override;
    void setScaleXY(const cPoint& scale) override;
    void setAlpha(uint8_t alpha) override;
    virtual void setChangeHandler(cCheckButtonHandler handler) { m_changeHandler = handler; }
    virtual cCheckButtonHandler getChangeHandler() const { return m_changeHandler; }

    void setChecked(bool checked);
    bool isChecked() const { return (m_state & checkChecked) != 0; }
    // A different word is stored and the look picked again; an equal one changes nothing.
    void setState(uint32_t state);
    uint32_t getState() const { return m_state; }
    void addHitPoint(const cPoint& corner) { m_polygon.push_back(corner); }
    const cPoint& getSize() const { return m_size; }
    cPoint getTopLeft() const;
    bool isUnderCursor() const;
    cText* getCaption() const { return m_caption; }
    void applyState();

    static void onMouseDown(void* button);
    static void onMouseUp(void* button);

private:
    uint32_t m_state = 0;
    cCheckButtonHandler m_changeHandler = nullptr;
    cPoint m_size;
    std::vector<cPoint> m_polygon;
    // Normal, hover, disabled; each checked, then unchecked.
    cNarrowString m_textures[6];
    cText* m_caption = nullptr;
    cPoint m_textOffset;
    // Normal, hover, disabled.
    cNarrowString m_fonts[3];
};
