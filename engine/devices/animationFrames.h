#pragma once
// The frame count keys of animations ("anim_frame_count", "anim2_frame_count").
#include "engine/core/cString.h"

#include <cstdint>

class cConfigSection;

// No frames would make the sprite refuse every frame: 0 is logged with its
// file and key and read as 1, a still picture. out is untouched when the key
// is missing or cannot be read.
bool readFrameCount(const cConfigSection& config, const cNarrowString& key, uint32_t& out);
