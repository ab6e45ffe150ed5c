#pragma once
// Draws a frame into the device's picture: whole, or, where the picture persists from frame to
// frame, again only inside the boxes where it changed.
#include "engine/devices/cChangedBoxes.h"
#include "platform/gpu/gpuTypes.h"

#include <array>
#include <cstdint>
#include <span>

namespace platform {
class cDevice;
}

class cFramePainter {
public:
    // What a frame draws over its cleared target: every layer, in order.
    class cLayers {
    public:
        // boxes: the pixels drawn again, each under its own scissor (what does not reach into
        // them may be left out); none: the whole frame. Boxes share no pixels.
        virtual void drawLayers(std::span<const platform::PixelBox> boxes) = 0;

    protected:
        ~cLayers() = default;
    };
    // What each frame, or each box, is cleared with first.
    struct cClear {
        uint32_t flags = 0;
        platform::Color color = 0;
        float depth = 0;
    };

    // Every frame drawn whole, however little changed.
    void setWholeFrames(bool on) { m_wholeFrames = on; }
    bool wholeFrames() const { return m_wholeFrames; }
    // Inside each box the frame is cleared and every layer drawn as a whole frame draws it, so
    // its pixels are the same; the rest of the picture stays as the last frame left it.
    void paint(platform::cDevice& device, const cChangedBoxes& changes, const cClear& clear, cLayers& layers);
    // The boxes the last frame was drawn in; none when it was drawn whole.
    std::span<const platform::PixelBox> drawnBoxes() const& { return {m_drawn.data(), m_count}; }
    std::span<const platform::PixelBox> drawnBoxes() const&& = delete;
    uint64_t framesInBoxes() const { return m_framesInBoxes; }
    // The pixels drawn again in boxes, all frames together.
    uint64_t pixelsInBoxes() const { return m_pixelsInBoxes; }

private:
    std::array<platform::PixelBox, cChangedBoxes::maxBoxes> m_drawn{};
    size_t m_count = 0;
    uint64_t m_framesInBoxes = 0;
    uint64_t m_pixelsInBoxes = 0;
    bool m_wholeFrames = false;
};
