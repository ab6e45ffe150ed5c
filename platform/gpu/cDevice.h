#pragma once
// The GPU device: one GL context on the game window, with the fixed-function states, transforms,
// texture stages, buffers, vertex shaders and state blocks the engine's renderer uses, and the
// picture they draw into. Showing the picture on the window is the presenter's
// (platform/present).
#include "platform/gpu/gpuTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

namespace platform {

class cWindow;
class cTexture;
class cVertexBuffer;
class cIndexBuffer;

// False when this system cannot give a GPU device at all (no video, or no GL in the video driver).
bool gpuAvailable();
// Depth buffers the device can give; both are served by the deepest buffer the context offers.
bool supportsDepthFormat(DepthFormat format);
std::vector<DisplayMode> displayModes();
DisplayMode currentDisplayMode();

constexpr uint32_t textureStageCount = 2;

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

    // True when the picture drawn persists from frame to frame (an off-screen picture the device
    // keeps, laid on the window at each present), so a frame may draw only what changed.
    // Without it the picture is drawn straight into the window's buffer.
    bool picturePersists() const { return m_pictureFrame != 0; }
    // The persisting picture's framebuffer (0: none), and whether its rows lie top first in memory.
    uint32_t pictureFrame() const { return m_pictureFrame; }
    bool rowsFromTop() const { return m_rowsFromTop; }
    // Pictures made since the start: one more at each reset (a new size, mode or sync).
    uint64_t picturesMade() const { return m_picturesMade; }
    // Binds the context to the window anew: the software rasteriser sizes the window's buffer then.
    void bindAgain();
    // Places the viewport on the picture; drawn straight into a full-screen window, on the part of
    // it the picture fills (the desktop may give the window its size only at a present).
    void placeViewport();
    // Clears a box of the picture (pixels, rows from the top), as clear would under that scissor.
    void clearBox(const PixelBox& box, uint32_t flags, Color color, float depth);
    // Keeps a copy of the picture as it is now, to be laid back by restorePicture; false where
    // the device cannot (no persisting picture, no copies between images).
    bool keepPicture();
    // Lays the copy kept back over the whole picture; false when none is kept.
    bool restorePicture();
    // The copy kept no longer serves: its memory is given back.
    void forgetKeptPicture();
    bool hasKeptPicture() const { return m_keptColor != 0; }
    // Confines drawing and clearing to a box of the picture (left, top, width, height in its
    // pixels, rows from the top) until called with an empty box.
    void setScissor(int32_t left, int32_t top, int32_t width, int32_t height);

    // The picture as ARGB words, rows from the top (tests, screenshots).
    std::vector<uint32_t> readPixels(uint32_t x, uint32_t y, uint32_t width, uint32_t height);
    // The same into a caller's buffer, which keeps its memory from one read to the next (a
    // reader of every frame); empty when the box is not within the picture.
    void readPixels(uint32_t x, uint32_t y, uint32_t width, uint32_t height, std::vector<uint32_t>& out);
    // Runs before the picture is read: an owner that left a frame undrawn draws it there when
    // the picture does not hold it already, so a reader always gets the current picture.
    void setBeforeRead(std::function<void()> beforeRead) { m_beforeRead = std::move(beforeRead); }

    const GpuWork& work() const { return m_work; }
    // A texture made is a load under way: the picture kept would only add to its memory peak.
    void noteTextureMade()
    {
        ++m_work.textures;
        forgetKeptPicture();
    }
    void noteBufferMade() { ++m_work.buffers; }

    // Bookkeeping for the objects that change GL bindings behind the device's back.
    void forgetTextureBindings();
    void forgetStreamBinding();
    void forgetBuffer(uint32_t name);

    struct StageState {
        uint32_t texture = 0; // the GL name, so a texture that goes away leaves nothing dangling
        // From the texture coordinates drawing gives (over the power-of-two size) to the texture
        // as stored: 1 on a side stored whole.
        float scaleU = 1.0f, scaleV = 1.0f;
        TextureOp colorOp = TextureOp::disable, alphaOp = TextureOp::disable;
        TextureArg colorArg1 = TextureArg::texture, colorArg2 = TextureArg::current;
        TextureArg alphaArg1 = TextureArg::texture, alphaArg2 = TextureArg::current;
        uint32_t texCoordIndex = 0;
        TextureAddress addressU = TextureAddress::wrap, addressV = TextureAddress::wrap;
        TextureFilter minFilter = TextureFilter::point, magFilter = TextureFilter::point;
    };
    struct State {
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

private:
    using Change = std::function<void(State&)>;
    // Apply changes the state and answers whether anything differs now.
    template <class Apply>
    void change(Apply apply);
    // arrayBase: the vertex the arrays start at (indexed draws that add the base vertex in the draw pass 0).
    bool prepareDraw(uint32_t firstVertex, uint32_t vertexCount, uint32_t arrayBase);
    void applyFixedState();
    void bindVertexArrays(uint32_t format, bool shaderInputs, uint32_t arrayBase);
    // Counts the pipeline state of the coming draw when the driver has not seen it yet.
    void noteDrawState(uint32_t format, uint32_t program);
    void applyStage(uint32_t stage, bool enabled);
    void activeUnit(uint32_t stage);
    void resizeForParams();
    // The picture is drawn off screen at its own size. Without off-screen buffers it is drawn
    // straight into the window (scaled there in full screen), and does not persist.
    void preparePicture();
    void releasePicture();
    // The picture's depth is given its memory and the value it holds all over, before a draw
    // tests against it or a part of it is cleared to another value.
    void holdPictureDepth();
    // A clear of the depth of the picture's drawn into, while it holds one value all over and
    // no memory: kept as that value. False where the depth is to be cleared in memory.
    bool layDepthWithoutMemory(float depth);
    // The row GL counts for a box of the picture from `top` on, `height` rows tall.
    int32_t rowInTarget(int32_t top, int32_t height) const;
    // The GL side may differ from everything the device last sent.
    void forgetSentState();

    // What GL holds, so that only the differences are sent.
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

    struct Shader {
        uint32_t program = 0;
        int constantsLocation = -1;
        int fixLocation = -1;
        uint64_t constantsVersion = 0;
        uint32_t fixWidth = 0, fixHeight = 0;
    };

    cWindow& m_window;
    void* m_context = nullptr;
    std::function<void()> m_beforeRead;
    std::vector<uint32_t> m_readRows;
    PresentParams m_params;
    DeviceState m_state = DeviceState::ok;
    bool m_verticalSync = false;
    // Indexed draws add the base vertex themselves, so the arrays stay put from chunk to chunk.
    bool m_drawsWithBaseVertex = false;
    State m_current;
    State m_sent;
    bool m_sentValid = false;
    bool m_sentMaterialValid = false;
    bool m_sentLightValid = false;
    Matrix m_sentLightView;
    Matrix m_sentWorldView;
    uint32_t m_sentProjectionWidth = 0, m_sentProjectionHeight = 0;
    std::array<SentStage, textureStageCount> m_sentStages{};
    SentArrays m_sentArrays;
    uint32_t m_activeUnit = ~0u;
    uint32_t m_usedProgram = ~0u;
    // Bumped by every change of the shader constants; each program remembers the one it holds.
    uint64_t m_constantsVersion = 1;
    bool m_dirty = true;
    bool m_inScene = false;
    bool m_recording = false;
    std::vector<Change> m_recorded;
    std::vector<std::vector<Change>> m_blocks;
    std::vector<Shader> m_shaders; // handle = index + 1
    GpuWork m_work;
    std::unordered_set<uint64_t> m_drawStates;
    std::array<float, 96 * 4> m_constants{};
    uint32_t m_whiteTexture = 0;
    std::array<uint32_t, textureStageCount> m_boundTextures{};
    uint32_t m_boundArrayBuffer = 0;
    uint32_t m_boundElementBuffer = 0;
    uint32_t m_pictureFrame = 0;
    uint32_t m_pictureColor = 0;
    // A copy of the picture's colour (0: none kept).
    uint32_t m_keptColor = 0;
    uint32_t m_pictureDepth = 0;
    // Most scenes never test depth: until one does, the picture's depth has no memory and holds
    // this value all over (what the last clear of all of it laid).
    bool m_pictureDepthHeld = false;
    float m_pictureDepthValue = 1.0f;
    bool m_hasFramebuffers = false;
    bool m_hasClipControl = false;
    bool m_hasClearTexture = false;
    bool m_hasCopyImage = false;
    // The picture is drawn with GL's origin at its top (rows from the top in memory).
    bool m_rowsFromTop = false;
    // The window has no alpha channel (the picture has one all the same).
    bool m_opaqueWindow = false;
    uint64_t m_picturesMade = 0;
};

} // namespace platform
