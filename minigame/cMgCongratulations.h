#pragma once
// The four congratulations of an end panel, each a text and a picture, and
// the three score thresholds that choose among them (keys of the panel's
// COMMON section). A threshold whose key is missing is never reached, so a
// panel without thresholds always shows the first congratulation.
#include "engine/base/cString.h"

#include <cstdint>
#include <optional>

class cIniReader;
class cPicture;
class cText;

class cMgCongratulations {
public:
    void load(const cIniReader& ini, const cWideString& section);
    // 1 to 4, the highest whose threshold the score reaches.
    int32_t choose(int32_t score) const;
    // The chosen text and picture on the panel's controls.
    void show(int32_t score, cPicture& picture, cText& text) const;

private:
    cWideString m_texts[4];
    cNarrowString m_pictures[4];
    // Congratulations 2 to 4; none when the key is missing.
    std::optional<int32_t> m_thresholds[3];
};
