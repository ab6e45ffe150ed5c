#pragma once
// Consecutive draw records that share textures, model, flags and shader:
// one indexed draw call of the frame buffers.
#include "engine/records/cDrawRecord.h"
#include "engine/records/cRenderBlock.h"

#include <cstddef>
#include <tuple>

namespace platform {
class cTexture;
}

// The bytes of a sprite vertex the batcher writes, and where its first texture coordinates lie.
inline constexpr size_t spriteVertexBytes = 32;
inline constexpr size_t spriteTexCoordsAt = 16;

struct cDrawChunk {
    const platform::cTexture* textures[2] = {nullptr, nullptr};
    cSceneResource* model = nullptr;
    cModelInstance* modelInstance = nullptr;
    uint32_t modelColor = 0xFFFFFFFFu;
    uint32_t firstIndex = 0;
    uint32_t primitiveCount = 0;
    uint32_t vertexCount = 0;
    uint32_t flags = 0;
    // Indices count from here, so they stay within 16 bits however full the frame is.
    uint32_t firstVertex = 0;
    // The vertex shader's device handle; 0 draws without one.
    uint32_t shader = 0;
    const cShaderConstantList* shaderConstants = nullptr;

    bool operator==(const cDrawChunk&) const = default;
    // What records in a row must share to be one chunk: the rest is where its geometry lies.
    auto key() const
    {
        return std::tie(textures[0], textures[1], model, modelInstance, flags, shader, shaderConstants);
    }
    // A sprite's pixels lie within its triangles' corners. A model's pose is not in the records,
    // and a shader places the corners where it likes.
    bool placedByRecords() const { return !model && !shader; }
    // A textured sprite under the plain blend (no mask written or read): where its texels' alpha
    // is 0 it leaves the picture as it was, whatever its draw mode.
    bool blendsPlainly() const
    {
        return placedByRecords() && textures[0] &&
               !(flags &
                 (spriteOverlay | spriteOverlayLess1 | spriteAlphaless | spriteWriteToStencil | spriteUseStencil));
    }
};
