#pragma once
// The play position of a station's animation, moved on the station and its
// highlight overlay together. A run ends when the position reaches its end,
// whether or not the sprite clamps it there: a one-frame or looped animation
// never clamps, and must not hold a station in its state for ever.
#include "engine/sprites/cAnimationDescription.h"

#include <cstdint>

class cSprite;

class cStationAnimation {
public:
    cStationAnimation() = delete;

    // From the start (origin 0) or the end (origin 2), on both.
    static void start(cSprite& object, cSprite* overlay, const cAnimationDescription& description, int32_t origin);
    static void setTime(cSprite& object, cSprite* overlay, float time);
    // Towards the length; true when the run already stood there (nothing moved).
    static bool forward(cSprite& object, cSprite* overlay, float dt);
    // Towards 0; true when the run already stood there.
    static bool backward(cSprite& object, cSprite* overlay, float dt);
    // A plain step on both: a looped animation wraps, another stops at its end.
    static void advance(cSprite& object, cSprite* overlay, float dt);
    // Frame n from 1, held to the frames there are.
    static void showFrame(cSprite& object, cSprite* overlay, uint32_t frame);
};
