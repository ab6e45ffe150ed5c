#pragma once
// The batch's chunks drawn through the device: each chunk's states set once a frame, then its
// triangles, whole or in each of the plan's boxes only its pieces that reach into it.
#include "engine/records/cDrawChunk.h"
#include "engine/redraw/cFramePlan.h"
#include "platform/gpu/gpuTypes.h"

#include <cstdint>
#include <span>

namespace platform {
class cDevice;
class cTexture;
} // namespace platform
class cRecordBatch;

class cChunkDrawer {
public:
    // The states every chunk starts from, and the projection of a picture of this size.
    void setupStandardStates(platform::cDevice& device, uint32_t width, uint32_t height);
    // The device's state block of the standard states.
    uint32_t standardStates() const { return m_standardStates; }
    void draw(platform::cDevice& device, const cRecordBatch& batch, const cFramePlan& plan) const;

private:
    // `current` holds the textures set on each stage.
    void setChunkStates(platform::cDevice& device, const cDrawChunk& chunk,
                        const platform::cTexture* (&current)[2]) const;
    // The chunk's pieces, each under its box's scissor (none when drawn whole).
    void drawPieces(platform::cDevice& device, const cRecordBatch& batch, const cDrawChunk& chunk,
                    std::span<const cFramePlan::cPiece> pieces, std::span<const platform::PixelBox> boxes) const;
    void drawModelChunk(platform::cDevice& device, const cDrawChunk& chunk) const;

    uint32_t m_standardStates = 0;
    platform::Matrix m_viewProjectionTransposed;
};
