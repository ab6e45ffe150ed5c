#pragma once
// The push button whose width follows its caption: a middle piece (the button
// itself) between a left and a right end, with pictures, caption fonts and
// sounds for the normal, hover, pressed and disabled looks. The look may come
// from the section "EXPANDING_BUTTON" of a shared style file.
#include "ui/cPicture.h"

class cExpandingButton;
class cText;

// Handlers receive the button; they reach its screen through its parent.
using cExpandingButtonHandler = void (*)(cExpandingButton* button);

class cExpandingButton : public cPicture {
public:
    explicit cExpandingButton(cWidget* parent = nullptr);
    ~cExpandingButton() override;

    int32_t getType() const override { return 5; }
    // The picture's update, then hover, the end of a press that left, and the look.
    void update() override;
    void load(const cIniReader& ini, const cWideString& section) override;
    void onShow() override;
    void onHide() override;
    void onEnable() override;
    void onDisable() override;
    // The caption fades with the middle; the ends keep their alpha.
    void setAlpha(uint8_t alpha) override;

    virtual void setClickHandler(cExpandingButtonHandler handler) { m_clickHandler = handler; }
    virtual void setPressHandler(cExpandingButtonHandler handler) { m_pressHandler = handler; }
    virtual void setReleaseHandler(cExpandingButtonHandler handler) { m_releaseHandler = handler; }
    virtual cExpandingButtonHandler getClickHandler() const { return m_clickHandler; }
    virtual cExpandingButtonHandler getPressHandler() const { return m_pressHandler; }
    virtual cExpandingButtonHandler getReleaseHandler() const { return m_releaseHandler; }

    // The cursor within the whole bar (edges included) of an active button.
    bool isHovered() const;
    // The hover state that the last update found.
    bool getHoverState() const { return m_hovered; }
    bool isPressed() const { return m_pressed; }
    const cPoint& getFullSize() const { return m_fullSize; }
    int32_t getWidthText() const { return m_widthText; }
    cText* getCaption() const { return m_caption; }
    cPicture* getLeftPiece() const { return m_leftPiece; }
    cPicture* getRightPiece() const { return m_rightPiece; }

    void layoutPieces();
    // Does nothing while hidden; the look's sound plays when the look changes.
    void applyState();

    static void onMouseDown(void* button);
    static void onMouseUp(void* button);

private:
    enum eLook { lookNormal = 0, lookHover, lookPressed, lookDisabled };
    void setLook(int look);

    cExpandingButtonHandler m_clickHandler = nullptr;
    cExpandingButtonHandler m_pressHandler = nullptr;
    cExpandingButtonHandler m_releaseHandler = nullptr;
    bool m_hovered = false;
    bool m_pressed = false;
    cPoint m_fullSize;
    int32_t m_height = 0;
    int32_t m_widthLeft = 0;
    int32_t m_widthRight = 0;
    int32_t m_widthSpace = 0;
    int32_t m_widthText = 0;
    cPicture* m_leftPiece;
    cPicture* m_rightPiece;
    // Middle, left and right, each normal, hover, pressed, disabled.
    cNarrowString m_pieceTextures[12];
    cText* m_caption = nullptr;
    cNarrowString m_captionTextures[4];
    cNarrowString m_soundActive;
    cNarrowString m_soundPressed;
};
