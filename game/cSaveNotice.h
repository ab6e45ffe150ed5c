#pragma once
// The line that tells the player a save failed: shown the first time only, at
// the foot of the screen above everything but the cursor, for a few seconds.
// Its look and words come from "Config/save_notice.ini": "string" for a
// cause without words of its own, "string_<cause>" for the others.
#include "game/cSaveFile.h"
#include "ui/cText.h"

#include <array>
#include <cstdint>

class cSaveNotice : public cText {
public:
    cSaveNotice();
    ~cSaveNotice() override;

    void update() override;
    // The first call shows the line for that cause; later calls change nothing.
    void showOnce(cSaveFile::WriteFailure cause);
    // The key of the cause's words ("string_full").
    static const char* keyOf(cSaveFile::WriteFailure cause);
    bool hasShown() const { return m_shown; }

private:
    float m_seconds = 8.0f;
    uint32_t m_shownAt = 0;
    bool m_shown = false;
    static constexpr size_t causeCount = static_cast<size_t>(cSaveFile::WriteFailure::other) + 1;
    std::array<cWideString, causeCount> m_texts;
};
