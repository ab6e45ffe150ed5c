#pragma once
// The GPU device: one GL context on the game window, with the fixed-function states, transforms,
// texture stages, buffers, vertex shaders and state blocks the engine's renderer uses, and the
// picture they draw into. Showing the picture on the window is the presenter's
// (platform/present).
#include "platform/gpu/cGlState.h"
#include "platform/gpu/cPicture.h"
#include "platform/gpu/gpuTypes.h"
#include "platform/gpu/renderState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class cWindow;
class cTexture;
class cTextureMaker;
class cVertexBuffer;
class cIndexBuffer;

// False when this system cannot give a GPU device at all (no video, or no GL in the video driver).
bool gpuAvailable();
// Depth buffers the device can give; both are served by the deepest buffer the context offers.
bool supportsDepthFormat(DepthFormat format);
std::vector<DisplayMode> displayModes();
DisplayMode currentDisplayMode();

class cDevice {
public:
    // Throws cGpuError when the window cannot carry a GL context.
    cDevice(cWindow& window, const PresentParams& params);
    ~cDevice();
    cDevice(const cDevice&) = delete;
    cDevice& operator=(const cDevice&) = delete;

    static cDevice* current();
    void makeCurrent();

    uint32_t width() const { return m_params.width; }
    uint32_t height() const { return m_params.height; }
    const PresentParams& params() const { return m_params; }
    // True when presenting waits for the display's retrace.
    bool hasVerticalSync() const { return m_verticalSync; }

    // Frame.
    void clear(uint32_t flags, Color color, float depth);
    bool beginScene();
    bool endScene();
    // Lost after a mode change until reset.
    DeviceState testCooperativeLevel() const;
    // Applies a new picture size, window mode and v-sync; false when the mode cannot be set.
    bool reset(const PresentParams& params);
    // Reports the device lost (what a mode change done outside reset amounts to).
    void markLost() { m_state = DeviceState::notReset; }

    // Render states.
    void setAlphaBlend(bool on);
    void setBlendFactors(BlendFactor source, BlendFactor destination);
    void setBlendOp(BlendOp op);
    void setAlphaTest(bool on);
    void setAlphaFunc(CompareFunc func);
    void setAlphaRef(uint32_t ref);
    void setDepthTest(bool on);
    void setDepthFunc(CompareFunc func);
    void setDepthWrite(bool on);
    void setCullMode(CullMode mode);
    void setLighting(bool on);
    void setFillMode(FillMode mode);
    void setTextureFactor(Color color);

    // Texture stages 0 and 1.
    void setTexture(uint32_t stage, const cTexture* texture);
    void setColorOp(uint32_t stage, TextureOp op);
    void setColorArgs(uint32_t stage, TextureArg arg1, TextureArg arg2);
    void setAlphaOp(uint32_t stage, TextureOp op);
    void setAlphaArgs(uint32_t stage, TextureArg arg1, TextureArg arg2);
    void setTexCoordIndex(uint32_t stage, uint32_t set);
    void setAddress(uint32_t stage, TextureAddress u, TextureAddress v);
    void setFilter(uint32_t stage, TextureFilter min, TextureFilter mag);

    // Transforms, material and the one light.
    void setTransform(TransformKind kind, const Matrix& m);
    Matrix getTransform(TransformKind kind) const;
    void setMaterial(const Material& material);
    void setLight(const Light& light);
    void enableLight(bool on);

    // State blocks: between begin and end the state calls are recorded instead of applied.
    void beginStateBlock();
    uint32_t endStateBlock();
    void applyStateBlock(uint32_t block);
    void deleteStateBlock(uint32_t block);

    // Geometry.
    void setStreamSource(const cVertexBuffer* buffer, uint32_t stride);
    void setIndices(const cIndexBuffer* buffer, uint32_t baseVertex);
    void setVertexFormat(uint32_t format);
    // False (nothing drawn) when a range runs outside the bound buffers.
    bool drawIndexed(PrimitiveType type, uint32_t minVertex, uint32_t vertexCount, uint32_t startIndex,
                     uint32_t primitiveCount);
    bool drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount);

    // Vertex shaders from version 1.x token streams; the declaration is always the sprite vertex.
    // Throws cGpuError when the stream cannot be translated or the program does not link.
    uint32_t createVertexShader(const void* tokens, size_t size);
    // 0 returns to the fixed vertex format.
    void setVertexShader(uint32_t shader);
    void deleteVertexShader(uint32_t shader);
    void setVertexShaderConstant(uint32_t reg, const float* data, uint32_t count);

    // The picture drawn: it persists from frame to frame where the device draws off screen.
    cPicture& picture()
    {
        makeCurrent();
        return m_picture;
    }
    const cPicture& picture() const { return m_picture; }
    // The one record of what GL holds: whatever changes GL's state goes through it.
    cGlState& glState()
    {
        makeCurrent();
        return m_gl;
    }
    // Binds the context to the window anew: the software rasteriser sizes the window's buffer then.
    void bindAgain();
    // Places the viewport on the picture; drawn straight into a full-screen window, on the part of
    // it the picture fills (the desktop may give the window its size only at a present).
    void placeViewport();
    // Clears a box of the picture (pixels, rows from the top), as clear would under that scissor.
    void clearBox(const PixelBox& box, uint32_t flags, Color color, float depth);
    // Confines drawing and clearing to a box of the picture (left, top, width, height in its
    // pixels, rows from the top) until called with an empty box.
    void setScissor(int32_t left, int32_t top, int32_t width, int32_t height);

    // The picture as ARGB words, rows from the top, as the draws so far left it (a frame held
    // undrawn is the graphics manager's to draw: cGraphics::readPicture).
    std::vector<uint32_t> readPixels(uint32_t x, uint32_t y, uint32_t width, uint32_t height);
    // The same into a caller's buffer, which keeps its memory from one read to the next (a
    // reader of every frame); empty when the box is not within the picture.
    void readPixels(uint32_t x, uint32_t y, uint32_t width, uint32_t height, std::vector<uint32_t>& out);

    const GpuWork& work() const { return m_work; }
    void noteTextureMade() { ++m_work.textures; }
    void noteBufferMade() { ++m_work.buffers; }

    // Starts the thread that makes large blank textures ahead on a second context sharing this
    // one's objects, once; false where the driver refuses such a context (they are made here then).
    bool startTextureMaker();
    // Null until started, or where it could not be.
    cTextureMaker* textureMaker() { return m_textureMaker.get(); }

    // A buffer goes away: the state drawn with holds it no more.
    void deleteBuffer(uint32_t name);

private:
    using Change = std::function<void(RenderState&)>;
    // Apply changes the state and answers whether anything differs now.
    template <class Apply>
    void change(Apply apply);
    // arrayBase: the vertex the arrays start at (indexed draws that add the base vertex in the draw pass 0).
    bool prepareDraw(uint32_t firstVertex, uint32_t vertexCount, uint32_t arrayBase);
    void resizeForParams();

    struct Shader {
        uint32_t program = 0;
        int constantsLocation = -1;
        int fixLocation = -1;
        uint64_t constantsVersion = 0;
        uint32_t fixWidth = 0, fixHeight = 0;
    };

    cWindow& m_window;
    void* m_context = nullptr;
    PresentParams m_params;
    DeviceState m_state = DeviceState::ok;
    bool m_verticalSync = false;
    // Indexed draws add the base vertex themselves, so the arrays stay put from chunk to chunk.
    bool m_drawsWithBaseVertex = false;
    RenderState m_current;
    // Bumped by every change of the shader constants; each program remembers the one it holds.
    uint64_t m_constantsVersion = 1;
    // The state drawn with changed since it was last sent.
    bool m_dirty = true;
    bool m_inScene = false;
    bool m_recording = false;
    std::vector<Change> m_recorded;
    std::vector<std::vector<Change>> m_blocks;
    std::vector<Shader> m_shaders; // handle = index + 1
    GpuWork m_work;
    std::array<float, 96 * 4> m_constants{};
    uint32_t m_whiteTexture = 0;
    cGlState m_gl;
    cPicture m_picture;
    std::unique_ptr<cTextureMaker> m_textureMaker;
    bool m_textureMakerRefused = false;
};

} // namespace platform
