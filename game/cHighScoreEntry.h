#pragma once
// One row of a high-score table; a new row reads "Empty" with score 0.
#include "game/cPlayerName.h"

#include <cstdint>

struct cHighScoreEntry {
    cPlayerName name{cWideString(L"Empty")};
    int32_t score = 0;
};
