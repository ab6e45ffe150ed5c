#pragma once
// One kind of combo: its label, the money or bonus of each chain length, and
// the chain running now. Its kinds are the scoring kinds of cScoreBoard.h.
#include "engine/base/cString.h"

#include <cstdint>
#include <vector>

struct cComboRule {
    cWideString name;
    // Entry k - 1 for a chain of length k.
    std::vector<int32_t> values;
    int32_t chain = 0;
    int32_t count = 0;

    // The value of a chain of length n, held to the table; 0 for an empty table.
    int32_t valueAt(int32_t n) const
    {
        if (values.empty())
            return 0;
        const int32_t last = static_cast<int32_t>(values.size());
        return values[static_cast<size_t>((n < 1 ? 1 : (n > last ? last : n)) - 1)];
    }
};
