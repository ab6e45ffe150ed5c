#pragma once
// The push button whose width follows its caption: a middle piece (the button
// itself) between a left and a right end, with pictures, caption fonts and
// sounds for the normal, hover, pressed and disabled looks. The look may come
// from the section "EXPANDING_BUTTON" of a shared style file.
#include "ui/cButton.h"

#include <memory>

class cText;

class cExpandingButton : public cButton {
public:
    explicit cExpandingButton(cWidget* parent = nullptr);
    ~cExpandingButton() override;

    int32_t getType() const override { return widgetExpandingButton; }
    // The picture's update, then hover, the end of a press that left, and the look.
    void update() override;
    void load(const cIniReader& ini, const cWideString& section) override;
    // The caption fades with the middle; the ends keep their alpha (cButton::setAlpha).

    // The cursor within the whole bar (edges included) of an active button.
    bool isHovered() const { return isMouseOver(); }
    // The hover state that the last update found.
    bool getHoverState() const { return m_hovered; }
    bool showsActiveCursor() const override { return m_hovered; }
    const cPoint& getFullSize() const { return m_fullSize; }
    int32_t getWidthText() const { return m_widthText; }
    cPicture* getLeftPiece() const { return m_leftPiece.get(); }
    cPicture* getRightPiece() const { return m_rightPiece.get(); }

    void layoutPieces();
    // Does nothing while hidden; the look's sound plays when the look changes.
    void applyState();

protected:
    bool containsPoint(const cPoint& p) const override;
    // The middle (the button's own picture), the ends and the caption.
    void setLook(int look) override;

private:
    cPoint m_fullSize;
    int32_t m_height = 0;
    int32_t m_widthLeft = 0;
    int32_t m_widthRight = 0;
    int32_t m_widthSpace = 0;
    int32_t m_widthText = 0;
    std::unique_ptr<cPicture> m_leftPiece;
    std::unique_ptr<cPicture> m_rightPiece;
    // Left, then right, each per look; the middle's are the button's own.
    cNarrowString m_endTextures[2 * lookCount];
};
