#pragma once
// The keys of one animated frame as a model file gives them, and the named sets that group them.
#include "engine/base/cString.h"
#include "platform/gpu/gpuTypes.h"

#include <cstdint>
#include <vector>

struct cRotationKey {
    uint32_t time = 0;
    platform::Quaternion value; // x, y, z, w
};

struct cVectorKey {
    uint32_t time = 0;
    platform::Vector3 value;
};

struct cMatrixKey {
    uint32_t time = 0;
    platform::Matrix value;
};

struct cAnimationRecord {
    cNarrowString name;
    cNarrowString frameName;
    uint32_t options[2] = {0, 0}; // open/closed, position quality
    std::vector<cRotationKey> rotations;
    std::vector<cVectorKey> scales;
    std::vector<cVectorKey> positions;
    std::vector<cMatrixKey> matrices;
};

struct cAnimationSetRecord {
    cNarrowString name;
    std::vector<cAnimationRecord> animations;
};
