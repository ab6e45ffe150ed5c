#pragma once
// Animations read from configuration, made safe to start: a frame count below
// one or a length that is negative or not a number would make the sprite
// refuse every frame.
#include "engine/base/cString.h"

struct cAnimationDescription;

// Repairs the description and logs what was wrong; false when it had to.
bool checkAnimation(cAnimationDescription& animation, const cNarrowString& where);
