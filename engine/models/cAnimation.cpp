/*
 * Builds one track per record entry and plays the animation by handing the same fraction to every
 * track, so all nodes are posed at one point.
 */
#include "engine/models/cAnimation.h"

#include "engine/models/cAnimationRecord.h"
#include "engine/models/cAnimationTrack.h"

cAnimation::cAnimation(const cNarrowString& name, const cAnimationSetRecord& record, cSceneResource& resource)
    : m_name(name)
{
    for (const cAnimationRecord& animation : record.animations)
        m_tracks.push_back(std::make_unique<cAnimationTrack>(animation, resource));
}

cAnimation::~cAnimation() = default;

void cAnimation::apply(float fraction)
{
    for (auto& track : m_tracks)
        track->evaluate(fraction);
}
