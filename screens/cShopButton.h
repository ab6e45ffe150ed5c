#pragma once
// The list entry of one shop step: its title, its price and its icon on a
// button that can be hovered, selected (one at a time, by the shop) and
// sold. Its state drives the look of its item in the preview; its price turns
// to the low-cash font when the cash does not cover it, and it hides itself
// when it scrolls out of the list.
#include "ui/cButton.h"

#include <cstdint>
#include <memory>

class cShopCash;
class cShopItem;
class cText;

class cShopButton : public cButton {
public:
    enum eStateBits : uint32_t { stateShown = 1, stateSelected = 4, stateDisabled = 8, stateHovered = 16 };

    // The scrolling list the button sits in (the shop screen).
    class cList {
    public:
        // Bounds included.
        virtual bool isInListArea(const cPoint& point) const = 0;
        // No page scroll runs.
        virtual bool isIdle() const = 0;

    protected:
        ~cList() = default;
    };

    // The list outlives the button.
    cShopButton(cWidget* parent, const cList& list);
    ~cShopButton() override;

    // Before the configuration: the item decides the textures and the icon.
    void setItem(cShopItem* item) { m_item = item; }
    cShopItem* getItem() const { return m_item; }
    // Reads its sections of the shop's file; the section given is not used.
    void load(const cIniReader& ini, const cWideString& section) override;
    // Hover from the cursor, then the pictures' frame work.
    void update() override;
    void onShow() override;
    void onHide() override;
    void onEnable() override;
    void onDisable() override;
    // Hides the button (disabled) while neither its top nor its bottom edge is
    // in the list.
    void setPosition(const cPoint& position) override;

    void setState(uint32_t state);
    uint32_t getState() const { return m_state; }
    bool isSelected() const { return (m_state & stateSelected) != 0; }
    void deselect() { setState(m_state & ~uint32_t(stateSelected)); }
    // Hovered, visible and not disabled.
    bool isHovered() const;
    bool isSold() const { return m_sold; }
    bool isLowCash() const { return m_lowCash; }

    void setCash(int32_t cash);
    // Pays the step and marks the button sold; false, with nothing changed,
    // when the purchase cannot be made.
    bool buy(cShopCash& cash);
    void setTopText(const cWideString& text);
    void setBottomText(const cWideString& text);
    void setSelectHandler(cHandler handler) { m_onSelect = std::move(handler); }

    // In the hit rectangle, with the shop idle and both the point and the
    // button's centre in the list.
    bool hitTest(const cPoint& point) const;
    cText* getTopText() const { return m_topText.get(); }
    cText* getBottomText() const { return m_bottomText.get(); }
    cPicture* getIcon() const { return m_icon.get(); }
    cPicture* getSoldPicture() const { return m_soldPicture.get(); }

    // A click (press and release over the button) selects it once.
    void onRelease() override;

protected:
    bool containsPoint(const cPoint& point) const override { return hitTest(point); }

private:
    enum eBottomFont : int { fontNormal = 0, fontHover, fontPressed, fontDisabled, fontCount };

    void updateLook();
    void updateRect();
    bool inList(const cPoint& point) const;

    const cList& m_list;
    cHandler m_onSelect;
    cShopItem* m_item = nullptr;
    uint32_t m_state = 0;
    float m_left = 0.0f, m_top = 0.0f, m_right = 0.0f, m_bottom = 0.0f;
    cPoint m_iconOffset;
    bool m_sold = false;
    bool m_lowCash = false;
    std::unique_ptr<cText> m_topText;
    std::unique_ptr<cText> m_bottomText;
    cNarrowString m_bottomFont;
    cNarrowString m_bottomFontLowCash;
    cNarrowString m_bottomFonts[fontCount];
    cNarrowString m_bottomFontsLowCash[fontCount - 1];
    std::unique_ptr<cPicture> m_icon;
    std::unique_ptr<cPicture> m_soldPicture;
};
