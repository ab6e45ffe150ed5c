#pragma once
// A model file as read: the root frame "<root>" over the file's frames, the animation sets, and
// what stopped the reading early, if anything did.
#include "engine/models/cAnimationRecord.h"
#include "engine/models/cSceneFrame.h"

struct cLoadedModel {
    cLoadedModel() { root.name = "<root>"; }

    cSceneFrame root;
    std::vector<cAnimationSetRecord> sets;
    // Empty when the whole file was read; else why reading stopped (what came before stays).
    cNarrowString damage;
};
