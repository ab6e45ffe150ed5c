#pragma once
// The push button of menus, panels and the shop: a picture whose texture and
// caption font follow its state (normal, hover, pressed, disabled), with an
// optional caption, an optional hit polygon, two sounds and three handlers.
// The look may come from the section "BUTTON" of a shared style file.
#include "ui/cPicture.h"

#include <vector>

class cText;
class cTextButton;

// Handlers receive the button; they reach its screen through its parent.
using cTextButtonHandler = void (*)(cTextButton* button);

class cTextButton : public cPicture {
public:
    explicit cTextButton(cWidget* owner = nullptr);
    ~cTextButton() override;

    int32_t getType() const override { return 4; }
    void update() override;
    void load(const cIniReader& ini, const cWideString& section) override;
    void onShow() override;
    void onHide() override;
    void onEnable() override;
    void onDisable() override;
    void setAlpha(uint8_t alpha) override;

    virtual void setClickHandler(cTextButtonHandler handler) { m_clickHandler = handler; }
    virtual void setPressHandler(cTextButtonHandler handler) { m_pressHandler = handler; }
    virtual void setReleaseHandler(cTextButtonHandler handler) { m_releaseHandler = handler; }
    virtual cTextButtonHandler getClickHandler() const { return m_clickHandler; }
    virtual cTextButtonHandler getPressHandler() const { return m_pressHandler; }
    virtual cTextButtonHandler getReleaseHandler() const { return m_releaseHandler; }

    bool hitTest(const cPoint& p) const;
    bool hitPolygon(const cPoint& p, const cPoint& topLeft) const;
    bool isUnderCursor() const;
    void addHitPoint(const cPoint& corner) { m_polygon.push_back(corner); }
    const cPoint& getSize() const { return m_size; }
    // The position, or the position less half the size for a centred sprite.
    cPoint getTopLeft() const;
    cText* getCaption() const { return m_caption; }
    bool isHovered() const { return m_hover; }
    bool isPressed() const { return m_pressed; }
    // Picks the texture and caption font of the current state.
    void applyState();

    static void onMouseDown(void* button);
    static void onMouseUp(void* button);

private:
    void setLook(int look);

    bool m_hover = false;
    bool m_pressed = false;
    cTextButtonHandler m_clickHandler = nullptr;
    cTextButtonHandler m_pressHandler = nullptr;
    cTextButtonHandler m_releaseHandler = nullptr;
    cPoint m_size;
    std::vector<cPoint> m_polygon;
    // Normal, hover, pressed, disabled.
    cNarrowString m_textures[4];
    cText* m_caption = nullptr;
    cPoint m_textOffset;
    cNarrowString m_fonts[4];
    cNarrowString m_soundActive;
    cNarrowString m_soundPressed;
};
