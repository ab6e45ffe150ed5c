#pragma once
// The base of every restaurant object, the waiter, the cook and the
// customers: a picture that is also a click target, with the highlight
// overlay and the configuration keys every such object shares.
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
    void setHighlighted(bool test, bool value) override;
    // The object's own hit test against the mouse, whatever the overlay does.
    void testMouse();
    // The frame size when the picture is drawn centred on its position, else (0, 0).
    cPoint hoverSize() const;

    // Level placement: textures for the level and upgrade state, the stand point.
    virtual void loadPlacement(const cNarrowString& name);

    cHighlightOverlay* getHighlight() const { return m_highlight.get(); }
    int32_t getHighlightAlpha() const { return m_highlightAlpha; }

protected:
    // A disabled object, or one told to ignore highlights, is never hovered;
    // test hit-tests the mouse, else the hovered flag takes value.
    void applyHoverRule(bool test, bool value);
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
    int32_t m_highlightAlpha = 255;
};
