#pragma once
// What GL holds, so that only the differences are sent: the one place the context's switches,
// bindings, texture stages and framebuffers change. The device's draws go through it, and so do
// the picture, textures and buffers being written and the presenter; a path that changes GL
// behind it (immediate-mode text) says so through forget().
#include "platform/gpu/gpuTypes.h"
#include "platform/gpu/renderState.h"

#include <array>
#include <cstdint>
#include <unordered_set>

namespace platform {

// Half a pixel down, less 1/256 of a pixel: GL leaves out pixel centres lying exactly on a top
// edge, which the renderer's convention keeps (a quad from y = 0 must cover row 0).
float verticalFix(uint32_t height);

class cGlState {
public:
    // Sends the fixed-function state and texture stages of `s` for a picture of this size;
    // `white` stands in for a stage without a texture.
    void apply(const RenderState& s, uint32_t width, uint32_t height, uint32_t white);
    // Points the vertex arrays at the stream of `s`; arrayBase: the vertex they start at.
    void bindArrays(const RenderState& s, uint32_t format, bool shaderInputs, uint32_t arrayBase);
    // Counts in `work` the pipeline state of the coming draw when the driver has not seen it yet.
    void noteDraw(const RenderState& s, uint32_t format, uint32_t program, GpuWork& work);
    void useProgram(uint32_t program);
    // Binds a texture on unit 0 to write or set it up.
    void bindTexture(uint32_t name);
    void deleteTexture(uint32_t name);
    // target: GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER.
    void bindBuffer(uint32_t target, uint32_t name);
    void deleteBuffer(uint32_t name);
    // The framebuffers read from and drawn into (0: the window's).
    void bindFrames(uint32_t read, uint32_t draw);
    uint32_t drawFrame() const { return m_drawFrame; }
    // Confines drawing and clearing to a box in GL's window coordinates (rows from the bottom of
    // the target); an empty box lifts it.
    void setScissor(const PixelBox& box);
    const PixelBox& scissor() const { return m_scissor; }
    // Depth writes on or off, as a clear needs them whatever the renderer set.
    void setDepthWrite(bool on);
    bool depthWrite() const { return m_sent.depthWrite; }
    // True when GL's fixed state may differ from what apply last sent.
    bool changedBehind() const { return m_changedBehind; }
    // GL may hold anything now (a new context binding, drawing done behind this): all is sent again.
    void forget();

private:
    void applyStage(const RenderState& s, uint32_t stage, bool enabled, uint32_t white);
    void activeUnit(uint32_t stage);

    struct SentStage {
        bool enabled = false;
        uint32_t texture = 0;
        TextureFilter minFilter = TextureFilter::point, magFilter = TextureFilter::point;
        uint32_t wrapS = 0, wrapT = 0;
        bool paramsValid = false;
        float scaleU = 1.0f, scaleV = 1.0f;
        bool matrixValid = false;
        bool combinerValid = false;
        TextureOp colorOp = TextureOp::disable, alphaOp = TextureOp::disable;
        TextureArg colorArg1 = TextureArg::texture, colorArg2 = TextureArg::current;
        TextureArg alphaArg1 = TextureArg::texture, alphaArg2 = TextureArg::current;
        Color factor = 0;
    };
    struct SentArrays {
        bool valid = false;
        uint32_t buffer = 0, stride = 0, baseVertex = 0, format = 0;
        bool shaderInputs = false, colorMaterial = false;
        uint32_t texCoordIndex[textureStageCount] = {};
    };

    RenderState m_sent;
    bool m_sentValid = false;
    bool m_changedBehind = true;
    bool m_sentMaterialValid = false;
    bool m_sentLightValid = false;
    Matrix m_sentLightView;
    Matrix m_sentWorldView;
    uint32_t m_sentProjectionWidth = 0, m_sentProjectionHeight = 0;
    std::array<SentStage, textureStageCount> m_sentStages{};
    SentArrays m_sentArrays;
    uint32_t m_activeUnit = ~0u;
    uint32_t m_usedProgram = ~0u;
    std::array<uint32_t, textureStageCount> m_boundTextures{~0u, ~0u};
    uint32_t m_boundArrayBuffer = ~0u;
    uint32_t m_boundElementBuffer = ~0u;
    uint32_t m_readFrame = ~0u, m_drawFrame = ~0u;
    PixelBox m_scissor;
    bool m_scissorValid = false;
    std::unordered_set<uint64_t> m_drawStates;
};

} // namespace platform
