#pragma once
// One named animation of a 3D model: a track per animated node.
#include "engine/base/cString.h"

#include <memory>
#include <vector>

struct cAnimationSetRecord;
class cAnimationTrack;
class cSceneResource;

class cAnimation {
public:
    // One track per animation record, in record order; each finds its node in the resource.
    cAnimation(const cNarrowString& name, const cAnimationSetRecord& record, cSceneResource& resource);
    virtual ~cAnimation();
    cAnimation(const cAnimation&) = delete;
    cAnimation& operator=(const cAnimation&) = delete;

    const cNarrowString& getName() const { return m_name; }
    // Fraction 0 to 1 of the animation's length, handed to every track in order.
    void apply(float fraction);

private:
    cNarrowString m_name;
    std::vector<std::unique_ptr<cAnimationTrack>> m_tracks;
};
