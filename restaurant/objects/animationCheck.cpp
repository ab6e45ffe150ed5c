/*
 * Clamps an animation description to at least one frame and a finite, non-negative length, logging
 * the given location when either had to change.
 */
#include "restaurant/objects/animationCheck.h"

#include "engine/log/gameLog.h"
#include "engine/sprites/cAnimationDescription.h"

#include <cmath>

bool checkAnimation(cAnimationDescription& animation, const cNarrowString& where)
{
    bool sound = true;
    if (animation.frameCount < 1) {
        animation.frameCount = 1;
        sound = false;
    }
    // NaN fails isfinite, so it becomes 0 too.
    if (!std::isfinite(animation.length) || animation.length < 0.0f) {
        animation.length = 0.0f;
        sound = false;
    }
    if (!sound)
        gameLog(cNarrowString("Warning: the animation of " + where.str() +
                              " has no frames or a bad length; it is shown as one still frame"));
    return sound;
}
