#pragma once
// One resource to load: its path below the data folder and its group.
#include "engine/core/cString.h"

#include <cstdint>
#include <list>

struct cAssetEntry {
    cNarrowString path;
    int32_t group = 0;

    // The group plays no part: a path is one resource whichever group asks.
    bool operator==(const cAssetEntry& other) const { return path == other.path; }
};

using cAssetList = std::list<cAssetEntry>;
