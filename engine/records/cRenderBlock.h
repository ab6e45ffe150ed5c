#pragma once
// What a sprite keeps for drawing, read directly by the graphics manager's batcher.
#include "engine/base/cPoint.h"

#include <cstdint>
#include <vector>

class cShaderResource;

// One corner of the quad: screen pixels and an ARGB colour.
struct cRenderVertex {
    float x = 0.0f;
    float y = 0.0f;
    uint32_t color = 0xFFFFFFFFu;
};

// Texture coordinates of one layer, 0 to 1 of the texture.
struct cTexCoords {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// One entry of a shader's constant list: count four-float registers from reg on.
struct cShaderConstant {
    uint32_t reg = 0;
    const float* data = nullptr;
    uint32_t count = 0;
};
using cShaderConstantList = std::vector<cShaderConstant>;

// Depth keys that the projection can hold exactly.
constexpr int32_t maxDepthKey = 8184;

struct cRenderBlock {
    // Top-left, top-right, bottom-left, bottom-right.
    cRenderVertex vertices[4];
    cPoint offsets[4];
    cPoint screenShift;
    // Row-vector convention: rows 0 and 1 are the 2x2 part, row 2 the translation.
    float transform[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Cells per side of the drawn grid; 0 draws as 1.
    uint32_t m_multiplier = 1;
    int32_t depthKey = 0;
    cShaderResource* shader = nullptr;
    const cShaderConstantList* shaderConstants = nullptr;
    cTexCoords texCoords[2];
};
