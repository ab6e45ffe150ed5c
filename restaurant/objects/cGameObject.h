#pragma once
// The base of every restaurant object, the waiter, the cook and the
// customers: a picture that is also a click target, with the highlight
// overlay and the configuration keys every such object shares. Once it
// answers presses it takes the pointer's presses in its own shape, by the
// draw order like every receiver, and hands them to the room for the target
// it stands for: itself, or the object it is a part of.
#include "restaurant/objects/cClickTarget.h"
#include "restaurant/objects/cHighlightOverlay.h"
#include "ui/cPicture.h"

#include <memory>

class cIniReader;

class cGameObject : public cPicture, public cClickTarget {
public:
    explicit cGameObject(cWidget* parent);
    ~cGameObject() override;

    // The common hover rule (applyHoverRule); the overlay follows the flag.
    void setHighlighted(bool on) override;
    void answerPresses(cRoomPresses& presses) override;
    // A part of another object (a table's guest, an oven's dial) takes
    // presses in its own shape for that object.
    void answerPressesFor(cRoomPresses& presses, cClickTarget& target);
    cRoomPresses* getRoomPresses() const { return m_presses; }
    // What a press here is for; null while the object answers none.
    cClickTarget* getPressTarget() const { return m_pressTarget; }
    // Only while the room hears presses; a shut object takes them too (to say why).
    bool takesPress(const cPoint& point) const override;
    void onPress() override;
    // Over an object the waiter can be sent to.
    bool showsActiveCursor() const override;
    bool holds(const cPoint& point) const override;
    // The frame size when the picture is drawn centred on its position, else (0, 0).
    cPoint hoverSize() const;

    // Level placement: textures for the level and upgrade state, the stand point.
    virtual void loadPlacement(const cNarrowString& name);

    cHighlightOverlay* getHighlight() const { return m_highlight.get(); }
    int32_t getHighlightAlpha() const { return m_highlightAlpha; }

protected:
    // A disabled object, or one told to ignore highlights, is never hovered.
    void applyHoverRule(bool on);
    // The object's own answer at the point: its shape, and whatever state
    // keeps it from being pointed at.
    virtual bool answersAt(const cPoint& point) const;
    // "highlight_alpha", "pointer_offset", "pointer1_offset" and "v1", "v2", ...
    void readCommonKeys(const cConfigSection& config, const cNarrowString& owner);
    // The configuration file with the picture read from `section`; null when
    // the file is not loaded (the lookup logs it).
    const cIniReader* openConfig(const char* file, const cWideString& section);
    void setHighlightAlpha(int32_t alpha) { m_highlightAlpha = alpha; }
    void createHighlight(bool centred);
    // Arrows at the object's position, depth + offset1 and depth + offset2.
    void placePointers(float offset1, float offset2);

private:
    std::unique_ptr<cHighlightOverlay> m_highlight;
    cRoomPresses* m_presses = nullptr;
    cClickTarget* m_pressTarget = nullptr;
    int32_t m_highlightAlpha = 255;
};
