#pragma once
// The frame count and length keys of animations ("anim_frame_count",
// "anim_length" and their "anim2_" twins).
#include "engine/core/cString.h"

#include <cstdint>

class cConfigSection;

// No frames would make the sprite refuse every frame: 0 is logged with its
// file and key and read as 1, a still picture. out is untouched when the key
// is missing or cannot be read.
bool readFrameCount(const cConfigSection& config, const cNarrowString& key, uint32_t& out);

// A negative or not-a-number length puts every frame outside the animation: it
// is logged with its file and key and read as 0, a still picture. out is
// untouched when the key is missing or cannot be read.
bool readAnimLength(const cConfigSection& config, const cNarrowString& key, float& out);
