#pragma once
// The points of one placement, combo or penalty, rising from where they were
// scored: the text fades in, then fades out faster and faster while its rise
// slows, and ends itself. A text that would overlap one just above it waits
// hidden until that one has risen 30 units away. Every live text is in
// cObjectRegistry<cMgScoreText>.
#include "ui/cText.h"

class cMgScoreText : public cText {
public:
    // Room a waiting text keeps free above it.
    static constexpr float spacing = 30.0f;

    cMgScoreText(cWidget* parent, const cWideString& text, const cPoint& position, uint32_t rgb);
    ~cMgScoreText() override;

    void update() override;

    float getAlpha() const { return m_alpha; }
    bool isWaiting() const { return m_waiting; }

private:
    bool roomAbove() const;

    float m_riseSpeed = 50.0f;
    float m_fadeSpeed = 500.0f;
    int32_t m_direction = 1;
    float m_alpha = 0.0f;
    bool m_waiting = true;
};

// Deletes every live score text (the scene, when it goes).
void destroyMgScoreTexts();
