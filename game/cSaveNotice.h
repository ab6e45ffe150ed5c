#pragma once
// The line that tells the player a save failed: shown the first time only, at
// the foot of the screen above everything but the cursor, for a few seconds.
// Its look and words come from "Config/save_notice.ini".
#include "ui/cText.h"

#include <cstdint>

class cSaveNotice : public cText {
public:
    cSaveNotice();
    ~cSaveNotice() override;

    void update() override;
    // The first call shows the line; later calls change nothing.
    void showOnce();
    bool hasShown() const { return m_shown; }

private:
    float m_seconds = 8.0f;
    uint32_t m_shownAt = 0;
    bool m_shown = false;
};
