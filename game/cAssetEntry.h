#pragma once
// One resource to load: its path below the data folder and its group.
#include "engine/base/cString.h"

#include <cstdint>
#include <list>

struct cAssetEntry {
    cNarrowString path;
    int32_t group = 0;
    // A picture drawn among the level's sprites: packed with the others into shared textures.
    bool packed = false;

    // The group plays no part: a path is one resource whichever group asks.
    bool operator==(const cAssetEntry& other) const { return path == other.path; }
};

using cAssetList = std::list<cAssetEntry>;
