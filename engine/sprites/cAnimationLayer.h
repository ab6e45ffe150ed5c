#pragma once
// One texture layer's animation: a time within a length, turned into one cell
// of a grid of equally sized frames laid out row by row in the texture.
#include "engine/base/cPoint.h"

#include <cstdint>
#include <functional>

struct cTexCoords;

struct cAnimationLayer {
    uint32_t frameCount = 1;
    float length = 0.0f;
    float time = 0.0f;
    bool looped = true;
    cPoint frameSize;
    uint32_t columns = 1;
    uint32_t rows = 1;
    // Called when a one-shot layer runs past an end.
    std::function<void()> onEnd;

    // 1-based; a time equal to the length gives the last frame.
    uint32_t currentFrame() const;
    // The start time of a 1-based frame; false when it lies outside 0 to length.
    bool frameStartTime(uint32_t frame, float& out) const;
    // Frames per row and rows of frames in an image of that size (0: no texture).
    void computeGrid(uint32_t imageWidth, uint32_t imageHeight);
    // Brings a time that ran past an end back: wrapped when looped, else held
    // at the end. True when a one-shot layer ran past an end.
    bool settleTime();
    // A looped time wrapped into the length, as settleTime does, without
    // touching the layer.
    float wrappedTime() const;
    // The texture coordinates of the current frame's cell.
    void frameCoords(uint32_t imageWidth, uint32_t imageHeight, cTexCoords& out) const;
};
