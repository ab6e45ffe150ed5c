#pragma once
// Fills a loaded model from a model file held in memory: frames with their matrices and meshes,
// and the animation sets with their keys.
#include "engine/models/cLoadedModel.h"

#include <cstddef>

// A damaged file stops the reading; what was read stays and model.damage tells why. Key types
// other than 0, 1, 2 and 4 throw "Unknown type of keys was found."; an animation without keys
// throws "No animaton keys are loaded.".
void loadModelFile(const void* data, size_t size, cLoadedModel& model);
