#pragma once
// The state the device draws with, as the renderer sets it: what GL is to hold at the next draw.
#include "platform/gpu/gpuTypes.h"

#include <array>
#include <cstdint>

namespace platform {

class cVertexBuffer;
class cIndexBuffer;

constexpr uint32_t textureStageCount = 2;

struct StageState {
    uint32_t texture = 0; // the GL name, so a texture that goes away leaves nothing dangling
    // From the texture coordinates drawing gives (over the power-of-two size) to the texture as
    // stored: 1 on a side stored whole.
    float scaleU = 1.0f, scaleV = 1.0f;
    TextureOp colorOp = TextureOp::disable, alphaOp = TextureOp::disable;
    TextureArg colorArg1 = TextureArg::texture, colorArg2 = TextureArg::current;
    TextureArg alphaArg1 = TextureArg::texture, alphaArg2 = TextureArg::current;
    uint32_t texCoordIndex = 0;
    TextureAddress addressU = TextureAddress::wrap, addressV = TextureAddress::wrap;
    TextureFilter minFilter = TextureFilter::point, magFilter = TextureFilter::point;
};

struct RenderState {
    bool alphaBlend = false, alphaTest = false, depthTest = true, depthWrite = true, lighting = true;
    bool lightEnabled = false;
    BlendFactor srcBlend = BlendFactor::one, destBlend = BlendFactor::zero;
    BlendOp blendOp = BlendOp::add;
    CompareFunc alphaFunc = CompareFunc::always, depthFunc = CompareFunc::lessEqual;
    uint32_t alphaRef = 0;
    CullMode cull = CullMode::counterClockwise;
    FillMode fill = FillMode::solid;
    Color textureFactor = 0xFFFFFFFFu;
    std::array<StageState, textureStageCount> stages{};
    Matrix world, view, projection;
    Material material;
    Light light;
    const cVertexBuffer* stream = nullptr;
    uint32_t stride = 0;
    const cIndexBuffer* indices = nullptr;
    uint32_t baseVertex = 0;
    uint32_t vertexFormat = vfSprite;
    uint32_t shader = 0;
};

} // namespace platform
