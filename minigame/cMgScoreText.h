#pragma once
// The points of one placement, combo or penalty, rising from where they were
// scored. Every live text is in cObjectRegistry<cMgScoreText>; only those
// make room for each other.
#include "ui/cRisingText.h"

class cMgScoreText : public cRisingText {
public:
    // Room a waiting text keeps free above it.
    static constexpr float spacing = 30.0f;

    cMgScoreText(cWidget* parent, const cWideString& text, const cPoint& position, uint32_t rgb);
    ~cMgScoreText() override;

private:
    bool roomAbove() const override;
};

// Deletes every live score text (the scene, when it goes).
void destroyMgScoreTexts();
