#pragma once

#include "platform/gpu/gpuTypes.h"
#include "platform/present/cUnshownBoxes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The boxes a present copies to the window, joined where one copy of their bounds costs less
// than the round trips to the display of copying them apart: each copy is a put-image and a
// wait for the display. Boxes near each other or in the same rows become one; never more than
// maxCopies are left.
class cMergedCopies {
public:
    // As many as a present may lay in boxes.
    static constexpr size_t maxBoxes = cUnshownBoxes::maxBoxes;
    static constexpr size_t maxCopies = 3;
    // What one more copy costs, in pixels copied: a round trip to the display on this machine
    // takes about as long as copying a box of this many pixels.
    static constexpr int64_t copyCost = 32 * 1024;

    // The copies for these boxes (none stay none; past maxBoxes the rest are copied in the
    // bounds of the last), which may be the copies the last call answered. Valid until the next
    // call.
    std::span<const PixelBox> merge(std::span<const PixelBox> boxes);

private:
    std::array<PixelBox, maxBoxes> m_copies{};
};

} // namespace platform
