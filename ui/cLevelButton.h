#pragma once
// The button of one level on the level-select screen: a stage look per state,
// a caption, a selection frame, and a highlight animation that plays towards a
// target time set by the owning screen, sliding the caption onto the button.
// The caption stays readable at rest: the highlight moves it, never hides it.
#include "engine/base/cRect.h"
#include "ui/cButton.h"

#include <memory>

class cLevelButtonOwner;
class cText;

class cLevelButton : public cButton {
public:
    // Bits of the state word.
    enum eLevelState : uint32_t { levelShown = 1, levelSelected = 2, levelDisabled = 4, levelHovered = 8 };

    cLevelButton(cWidget* parent, cLevelButtonOwner& owner);
    ~cLevelButton() override;

    void update() override;
    // The section argument is ignored: the sections have fixed names.
    void load(const cIniReader& ini, const cWideString& section) override;
    // The caption keeps its own visibility and alpha.
    void onShow() override;
    void onHide() override;
    void onEnable() override;
    void onDisable() override;
    void setAlpha(uint8_t alpha) override;
    void setPosition(const cPoint& position) override;

    // Stores the level number, counted from 1 (the owner sets it before loading).
    void setDelay(uint32_t number) { m_number = number; }
    uint32_t getNumber() const { return m_number; }
    // Clears the disabled bit without picking the look again.
    void setAvailable(bool available);
    bool isAvailable() const { return m_available; }
    // Non-zero selects the expert look; set before loading.
    void setExpert(int32_t expert) { m_expert = expert; }
    // A won level carries a mark on its button, so it never looks like the
    // level the player has reached and not yet won.
    void setWon(bool won);
    bool isWon() const { return m_won; }
    cPicture* getWonMark() const { return m_wonMark.get(); }
    cPicture* getFrame() const { return m_frame.get(); }
    cPoint& getSize() { return m_size; }
    const cPoint& getSize() const { return m_size; }
    const cRect& getHitRect() const { return m_hitRect; }
    bool isInside(const cPoint& p) const;

    void select();
    void unselect();
    void setTargetTime(float time) { m_targetTime = time; }
    float getTargetTime() const { return m_targetTime; }
    // Stores the word and picks the look, changed or not.
    void setState(uint32_t state);
    uint32_t getState() const { return m_state; }
    // The style section the last load used.
    const cWideString& getStyleSection() const { return m_styleSection; }

    // A press inside the hit rectangle selects the button and tells the owner;
    // its release means nothing.
    void onPress() override;
    void onRelease() override {}

protected:
    bool containsPoint(const cPoint& p) const override { return isInside(p); }

private:
    void applyState();
    void computeHitRect();
    void placeCaption();
    void showWonMark(bool shown);
    void setStateBit(uint32_t bit, bool on) { setState(on ? (m_state | bit) : (m_state & ~bit)); }

    cLevelButtonOwner& m_owner;
    uint32_t m_state = 0;
    cRect m_hitRect;
    std::unique_ptr<cPicture> m_frame;
    std::unique_ptr<cPicture> m_wonMark;
    cPoint m_wonOffset;
    bool m_won = false;
    cNarrowString m_frameTextures[lookCount];
    cPoint m_captionHome;
    cPoint m_captionOffset;
    uint32_t m_number = 0;
    bool m_available = true;
    int32_t m_expert = 0;
    float m_targetTime = 0.0f;
    cWideString m_styleSection;
};
