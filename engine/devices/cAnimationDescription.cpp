/*
 * Reads one animation's description from a config section; its length and frame count keep their
 * values when their keys are missing.
 */
#include "engine/devices/cAnimationDescription.h"

#include "engine/core/cConfigSection.h"
#include "engine/devices/animationFrames.h"

void cAnimationDescription::read(const cConfigSection& config)
{
    picture = config.name("picture");
    config.get("anim_looped", looped);
    readAnimLength(config, "anim_length", length);
    readFrameCount(config, "anim_frame_count", frameCount);
    readFrameSize(config, "anim_frame_size", frameSize);
}
