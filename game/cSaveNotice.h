#pragma once
// The line that tells the player a save failed: shown at every save that
// fails, at the foot of the screen above everything but the cursor, for a few
// seconds from the latest failure.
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
    // Shows the line for that cause, from now on for its few seconds.
    void showFailure(cSaveFile::WriteFailure cause);
    // The key of the cause's words ("string_full").
    static const char* keyOf(cSaveFile::WriteFailure cause);
    // How many failures the line has told this run.
    int32_t getShownCount() const { return m_shownCount; }

private:
    float m_seconds = 8.0f;
    uint32_t m_shownAt = 0;
    int32_t m_shownCount = 0;
    static constexpr size_t causeCount = static_cast<size_t>(cSaveFile::WriteFailure::other) + 1;
    std::array<cWideString, causeCount> m_texts;
};
