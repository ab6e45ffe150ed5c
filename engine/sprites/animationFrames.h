#pragma once
// The frame count, length and frame size keys of animations
// ("anim_frame_count", "anim_length", "anim_frame_size" and their "anim2_" twins).
#include "engine/base/cPoint.h"
#include "engine/base/cString.h"

#include <cstdint>

class cConfigSection;

// No frames would make the sprite refuse every frame: 0 is logged with its
// file and key and read as 1, a still picture; more than maxFrames (no
// texture holds more) is logged as out of range and cut. out is untouched
// when the key is missing or cannot be read.
constexpr uint32_t maxFrames = 65536;
bool readFrameCount(const cConfigSection& config, const cNarrowString& key, uint32_t& out);

// A frame without width or height would draw nothing: such a size is logged as
// out of range and kept, and the sprite shows its whole picture instead.
bool readFrameSize(const cConfigSection& config, const cNarrowString& key, cPoint& out);
inline bool hasArea(const cPoint& size)
{
    return size.x > 0.0f && size.y > 0.0f;
}

// A negative or not-a-number length puts every frame outside the animation: it
// is logged with its file and key and read as 0, a still picture. out is
// untouched when the key is missing or cannot be read.
bool readAnimLength(const cConfigSection& config, const cNarrowString& key, float& out);
