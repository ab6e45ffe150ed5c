#include "engine/sprites/cAnimationLayer.h"

#include "engine/records/cRenderBlock.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole part of a non-negative value as an unsigned count, saturating;
// a negative or unreadable value gives 0.
uint32_t wholeCount(float value)
{
    if (!(value >= 0.0f))
        return 0;
    if (value >= 4294967040.0f)
        return 0xFFFFFF00u;
    return static_cast<uint32_t>(value);
}

// A looped time brought into 0..length; a zero length has no cycle, so its
// time rests at 0.
float wrap(float time, float length)
{
    if (!(length > 0.0f) || !std::isfinite(time))
        return 0.0f;
    if (time > length)
        time -= std::trunc(time / length) * length;
    if (time < 0.0f)
        time -= (std::trunc(time / length) - 1.0f) * length;
    return time;
}

} // namespace

uint32_t cAnimationLayer::currentFrame() const
{
    if (time == 0.0f)
        return 1;
    if (!(length > 0.0f))
        return frameCount;
    const float frame = std::floor(time / length * static_cast<float>(frameCount)) + 1.0f;
    if (!(frame >= 1.0f))
        return 1;
    if (frame >= static_cast<float>(frameCount))
        return frameCount;
    // The division may land just below a frame's start that frameStartTime
    // gives exactly: a frame set by its start must read back as itself.
    const auto result = static_cast<uint32_t>(frame);
    float next = 0.0f;
    return frameStartTime(result + 1, next) && next <= time ? result + 1 : result;
}

bool cAnimationLayer::frameStartTime(uint32_t frame, float& out) const
{
    if (frameCount == 0)
        return false;
    const float start = (static_cast<float>(frame) - 1.0f) * length / static_cast<float>(frameCount);
    if (!(start >= 0.0f && start <= length))
        return false;
    out = start;
    return true;
}

void cAnimationLayer::computeGrid(uint32_t imageWidth, uint32_t imageHeight)
{
    columns = rows = 1;
    if (!(frameSize.x > 0.0f && frameSize.y > 0.0f) || imageWidth == 0 || imageHeight == 0)
        return;
    // A frame larger than its image still makes one cell.
    columns = std::max(1u, wholeCount(static_cast<float>(imageWidth) / frameSize.x));
    rows = std::max(1u, wholeCount(static_cast<float>(imageHeight) / frameSize.y));
}

bool cAnimationLayer::settleTime()
{
    bool ended = false;
    if (time > length) {
        if (looped) {
            time = wrap(time, length);
        } else {
            time = length;
            ended = true;
        }
    }
    if (time < 0.0f) {
        if (looped) {
            time = wrap(time, length);
        } else {
            time = 0.0f;
            ended = true;
        }
    }
    if (std::isnan(time))
        time = 0.0f;
    return ended;
}

float cAnimationLayer::wrappedTime() const
{
    if (!looped || (time >= 0.0f && time <= length))
        return time;
    return wrap(time, length);
}

void cAnimationLayer::frameCoords(uint32_t imageWidth, uint32_t imageHeight, cTexCoords& out) const
{
    if (imageWidth == 0 || imageHeight == 0 || !(frameSize.x > 0.0f && frameSize.y > 0.0f)) {
        out = {0.0f, 0.0f, 1.0f, 1.0f};
        return;
    }
    const uint32_t frame = std::max(1u, currentFrame());
    const uint32_t perRow = std::max(1u, columns);
    const uint32_t column = (frame - 1) % perRow;
    const uint32_t row = (frame - 1) / perRow;
    const float cellWidth = frameSize.x / static_cast<float>(imageWidth);
    const float cellHeight = frameSize.y / static_cast<float>(imageHeight);
    out.left = static_cast<float>(column) * cellWidth;
    out.top = static_cast<float>(row) * cellHeight;
    out.right = out.left + cellWidth;
    out.bottom = out.top + cellHeight;
}
