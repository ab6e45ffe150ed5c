#pragma once
// An animation prepared once (picture, frames, length) and started later on a layer.
#include "engine/base/cPoint.h"
#include "engine/base/cString.h"

#include <cstdint>

class cConfigSection;

struct cAnimationDescription {
    cNarrowString picture;
    uint32_t frameCount = 1;
    float length = 0.0f;
    bool looped = true;
    cPoint frameSize;

    // "picture" (empty when missing), "anim_looped", "anim_length",
    // "anim_frame_count" and "anim_frame_size"; the others keep their values.
    void read(const cConfigSection& config);
};
