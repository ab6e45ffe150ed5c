#pragma once
// One step of a shop object in the preview: the object as it is now, and,
// while its button is hovered, selected or sold, as the step would make it.
// A station's hovered step blinks its upgraded look over the picture.
#include "engine/base/cPoint.h"
#include "screens/shopStep.h"
#include "ui/cPicture.h"

#include <cstdint>
#include <memory>
#include <string_view>

class cHintCloud;
class cIniReader;
class cShopCash;

class cShopItem : public cPicture {
public:
    enum eState : int32_t { stateNone = 0, stateNormal, stateHovered, stateSelected, stateSold };

    explicit cShopItem(cWidget* parent);
    ~cShopItem() override;

    // The pictures' frame work, then the blink of the upgraded look.
    void update() override;
    virtual int32_t getState() const { return m_state; }
    // The look of the state; nothing happens when it is the current one.
    virtual void setState(int32_t state);

    // Reads the object's section of the world's catalogue and stands the item
    // at its place plus the preview offset. next 0 only shows the object as it
    // is; so does a step the catalogue does not price.
    void configure(const cIniReader& catalogue, int32_t world, std::string_view object, int32_t level, int32_t next,
                   const cPoint& previewOffset);

    bool hasStep() const { return m_next != 0; }
    // The level the purchase writes.
    int32_t getLevel() const { return m_next; }
    int32_t getShownLevel() const { return m_level; }
    int32_t getPrice() const { return m_step.price; }
    const cWideString& getTitle() const { return m_step.title; }
    bool isInterior() const { return m_interior; }
    std::string_view getObject() const { return m_object; }
    const cNarrowString& getIcon() const { return m_icon; }
    const cNarrowString& getSoldIcon() const { return m_soldIcon; }
    cPicture* getHighlight() const { return m_highlight.get(); }
    float getBlinkAlpha() const { return m_blinkAlpha; }

    // Fills the cloud with the step's hint at its place beside the preview.
    void showHint(cHintCloud& cloud, const cPoint& previewOffset) const;
    // Pays the step and raises the object in the profile; false, with nothing
    // changed, when the cash does not cover it or there is no step.
    bool applyPurchase(cShopCash& cash);

private:
    void showLooks(const cNarrowString& main, const cNarrowString& second);

    int32_t m_state = stateNone;
    bool m_interior = false;
    int32_t m_level = 0;
    int32_t m_next = 0;
    std::string_view m_object;
    cShopStep m_step;
    cNarrowString m_preview;
    cNarrowString m_secondPreview;
    cNarrowString m_nextActivePreview;
    cNarrowString m_nextPreview;
    cNarrowString m_nextSecondPreview;
    cNarrowString m_icon;
    cNarrowString m_soldIcon;
    std::unique_ptr<cPicture> m_second;
    std::unique_ptr<cPicture> m_highlight;
    float m_blinkDirection = 0.0f;
    float m_blinkAlpha = 0.0f;
    float m_blinkPause = 0.0f;
};
