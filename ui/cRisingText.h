#pragma once
// A text rising from where it appeared: it fades in, then fades out faster
// and faster while its rise slows, and ends itself. A text that would overlap
// one just above it waits hidden until that one has risen `spacing` away;
// each kind decides which texts are its neighbours.
#include "ui/cText.h"

#include <algorithm>

class cRisingText : public cText {
public:
    ~cRisingText() override;

    void update() override;

    float getAlpha() const { return m_alpha; }
    bool isWaiting() const { return m_waiting; }

protected:
    // risesWhenShown: the first step of the rise comes on the frame the text
    // shows; otherwise on the next one.
    cRisingText(cWidget* parent, float spacing, bool risesWhenShown);

    // After the kind's own layout: hidden and transparent until there is room.
    void start(const cWideString& text, const cPoint& position, uint32_t rgb);

    virtual bool roomAbove() const = 0;

    // How long the text stays fully shown before it fades; 0 fades at once.
    void setHoldTime(float seconds) { m_holdTime = std::max(seconds, 0.0f); }
    // The highest its centre rises to: it stays there while it fades.
    void setCeiling(float y) { m_ceiling = y; }

    template <class tRange>
    bool roomAmong(const tRange& others) const
    {
        const float y = getPosition().y;
        for (const cRisingText* other : others) {
            if (other == this)
                continue;
            const float otherY = other->getPosition().y;
            if (otherY < y && y < otherY + m_spacing)
                return false;
        }
        return true;
    }

private:
    float m_spacing;
    bool m_risesWhenShown;
    float m_riseSpeed = 50.0f;
    float m_fadeSpeed = 500.0f;
    int32_t m_direction = 1;
    float m_alpha = 0.0f;
    float m_holdTime = 0.0f;
    float m_ceiling = -1.0e9f;
    bool m_waiting = true;
};
