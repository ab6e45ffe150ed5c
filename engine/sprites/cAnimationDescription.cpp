/*
 * Fills an animation description through the shared key readers, so bad values are logged and
 * repaired as on a sprite.
 */
#include "engine/sprites/cAnimationDescription.h"

#include "engine/config/cConfigSection.h"
#include "engine/sprites/animationFrames.h"

void cAnimationDescription::read(const cConfigSection& config)
{
    picture = config.name("picture");
    config.get("anim_looped", looped);
    readAnimLength(config, "anim_length", length);
    readFrameCount(config, "anim_frame_count", frameCount);
    readFrameSize(config, "anim_frame_size", frameSize);
}
