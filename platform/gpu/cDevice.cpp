/*
 * Runs a drawing device with stages, state blocks and vertex shaders on an OpenGL context made
 * through SDL, and allows at most one device at a time, kept in g_current. Every state setter goes
 * through change(), which either records the change into a state block or applies it to m_current
 * and marks the state dirty. prepareDraw hands the whole state to m_gl only when it is dirty or
 * m_gl reports a change behind its back, then binds arrays, the program and shader uniforms before
 * each draw. m_picture holds the target that is drawn into and is made again by resizeForParams.
 * Calls that touch GL first make the device's context current.
 */
#include "platform/gpu/cDevice.h"

#include "platform/gpu/cTexture.h"
#include "platform/gpu/cTextureMaker.h"
#include "platform/gpu/cVertexBuffer.h"
#include "platform/gpu/shaderTranslator.h"
#include "platform/window/cPictureArea.h"
#include "platform/window/cWindow.h"
#include "platform/window/displayErrors.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// The one live device: set once its context exists, cleared on every later construction failure
// and in the destructor.
cDevice* g_current = nullptr;

// From a side's texture coordinates to the texture stored `stored` texels long. Over a power of
// two the driver's texel positions are exact; over another length they are rounded, and a
// position exactly on a texel's edge (a picture drawn 1:1 half a pixel off) falls a hair to
// either side by turns, doubling some texels and dropping others. Scaled up by 2^-16, each such
// position falls past the edge as the exact one did; no position moves by a sixtieth of a texel.
float storedScale(uint32_t side, uint32_t stored)
{
    // Equal lengths need no scaling; a 100-texel side stored in 128 gives 100/128 × (1 + 2^-16) ≈
    // 0.781262.
    if (side == stored)
        return 1.0f;
    return float(double(side) / double(stored) * (1.0 + 1.0 / 65536.0));
}

GLenum primitiveMode(PrimitiveType type)
{
    return type == PrimitiveType::triangleStrip ? GL_TRIANGLE_STRIP : GL_TRIANGLES;
}

uint32_t primitiveVertices(PrimitiveType type, uint32_t count)
{
    // A strip of n triangles uses n + 2 vertices and a list uses 3n, so 4 triangles take 6 or 12.
    return type == PrimitiveType::triangleStrip ? count + 2 : count * 3;
}

// The window's context; a display that refuses it is a failure like any other, never Xlib's exit.
SDL_GLContext createContext(cWindow& window)
{
    beginDriverRequests();
    SDL_GLContext context = SDL_GL_CreateContext(window.sdlWindow());
    const std::string failure = context ? std::string() : std::string(SDL_GetError());
    const std::string refused = endDriverRequests(window.sdlWindow());
    // The context counts as made only when SDL returned one and the display raised no refusal;
    // when both go wrong, the display's words are the ones thrown.
    if (context && refused.empty())
        return context;
    if (context)
        SDL_GL_DeleteContext(context);
    throw cGpuError("Cannot create the OpenGL context: " + (refused.empty() ? failure : refused));
}

} // namespace

bool gpuAvailable()
{
    keepSoftwareGlOnDrawingThread();
    // Each successful init here is matched by the quit below, so the probe leaves SDL's video
    // subsystem count as it found it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // Loading the driver makes a first context: a driver that cannot be started is refused there.
    beginDriverRequests();
    bool ok = SDL_GL_LoadLibrary(nullptr) == 0;
    if (ok) {
        pinGlDriver();
        SDL_GL_UnloadLibrary();
    }
    // Closing the display waits for every answer, a late refusal too.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (const std::string refused = endDriverRequests(); !refused.empty()) {
        reportDisplayNote("The display refused the OpenGL driver's first context (" + refused + ").");
        ok = false;
    }
    return ok;
}

bool supportsDepthFormat(DepthFormat)
{
    return true;
}

std::vector<DisplayMode> displayModes()
{
    std::vector<DisplayMode> modes;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return modes;
    // Only display 0 is listed; a negative count from SDL leaves the list empty.
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(0, i, &m) == 0)
            modes.push_back(DisplayMode{uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate),
                                        uint32_t(SDL_BITSPERPIXEL(m.format) == 24 ? 32 : SDL_BITSPERPIXEL(m.format))});
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return modes;
}

DisplayMode currentDisplayMode()
{
    // A default DisplayMode comes back when video cannot start or the desktop mode cannot be read.
    DisplayMode mode;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return mode;
    SDL_DisplayMode m{};
    if (SDL_GetDesktopDisplayMode(0, &m) == 0)
        mode = DisplayMode{uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate),
                           uint32_t(SDL_BITSPERPIXEL(m.format) == 24 ? 32 : SDL_BITSPERPIXEL(m.format))};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return mode;
}

cDevice::cDevice(cWindow& window, const PresentParams& params) : m_window(window), m_params(params), m_picture(m_gl)
{
    if (!window.hasGl())
        throw cGpuError("The video driver offers no OpenGL.");
    if (g_current)
        throw cGpuError("A device exists already.");
    m_context = createContext(window);
    // g_current is set before the version check, so each failure path below clears it again before
    // throwing.
    g_current = this;
    makeCurrent();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Only the first character of GL_VERSION is tested: "2.1" and higher pass, while "1.x" or an
    // empty answer fails.
    if (!version || version[0] < '2') {
        SDL_GL_DeleteContext(m_context);
        g_current = nullptr;
        throw cGpuError("OpenGL 2.1 is needed.");
    }
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    cPicture::Abilities abilities;
    // Each ability comes either from the core version that includes it or from its ARB extension;
    // version "4.3" gives copyImage but neither clearTexture nor clipControl.
    abilities.framebuffers = version[0] >= '3' || (extensions && std::strstr(extensions, "GL_ARB_framebuffer_object"));
    abilities.clipControl = (version[0] > '4' || (version[0] == '4' && version[2] >= '5')) ||
                            (extensions && std::strstr(extensions, "GL_ARB_clip_control"));
    abilities.clearTexture = (version[0] > '4' || (version[0] == '4' && version[2] >= '4')) ||
                             (extensions && std::strstr(extensions, "GL_ARB_clear_texture"));
    abilities.copyImage = (version[0] > '4' || (version[0] == '4' && version[2] >= '3')) ||
                          (extensions && std::strstr(extensions, "GL_ARB_copy_image"));
    // Without base-vertex drawing, drawIndexed moves the bound arrays by the base vertex instead.
    m_drawsWithBaseVertex = (version[0] > '3' || (version[0] == '3' && version[2] >= '2')) ||
                            (extensions && std::strstr(extensions, "GL_ARB_draw_elements_base_vertex"));
    // Without off-screen buffers the picture is drawn in the window, which is made without the
    // depth buffer the picture needs: made again with one, and the context with it.
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    m_picture.setAbilities(abilities);
    // The window is remade only when there are no framebuffers and no depth bits; the old context
    // is released and deleted first, and a new one is made for the new window.
    if (!abilities.framebuffers && depthBits == 0) {
        SDL_GL_MakeCurrent(window.sdlWindow(), nullptr);
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
        try {
            window.makeAgainWithDepth();
        } catch (const std::exception& error) {
            g_current = nullptr;
            throw cGpuError(error.what());
        }
        try {
            m_context = createContext(window);
        } catch (...) {
            g_current = nullptr;
            throw;
        }
        makeCurrent();
    }
    // Stands in for sampling a stage that has no texture: opaque white.
    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glDisable(GL_DITHER);
    // Depth keys reach the near plane exactly (depth 0); rounding must not clip them away.
    glEnable(GL_DEPTH_CLAMP);
    const float noAmbient[4] = {0, 0, 0, 0};
    // This replaces OpenGL's default global ambient of 0.2 with zero, so lit colour comes only
    // from the material and the set light.
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
    glEnableClientState(GL_VERTEX_ARRAY);

    // Stage defaults: stage 0 modulates texture and diffuse colour, the others are off.
    m_current.stages[0].colorOp = TextureOp::modulate;
    m_current.stages[0].alphaOp = TextureOp::selectArg1;
    for (uint32_t s = 0; s < textureStageCount; ++s)
        m_current.stages[s].texCoordIndex = s;
    // This makes the picture, sets the swap interval and places the viewport, all from m_params.
    resizeForParams();
}

cDevice::~cDevice()
{
    makeCurrent();
    // Its context shares this one's objects: it goes first.
    m_textureMaker.reset();
    m_picture.release();
    for (const Shader& shader : m_shaders)
        if (shader.program)
            glDeleteProgram(shader.program);
    glDeleteTextures(1, &m_whiteTexture);
    SDL_GL_DeleteContext(m_context);
    if (g_current == this)
        g_current = nullptr;
}

bool cDevice::startTextureMaker()
{
    // A maker that was refused is never tried again; the result says whether a maker is running.
    if (m_textureMaker || m_textureMakerRefused)
        return m_textureMaker != nullptr;
    makeCurrent();
    try {
        m_textureMaker = std::make_unique<cTextureMaker>(m_window, m_context);
    } catch (const cGpuError& error) {
        m_textureMakerRefused = true;
        // The failure is only noted, and later calls return false at once.
        reportDisplayNote(std::string(error.what()) + "; large textures are made on the drawing thread.");
    }
    return m_textureMaker != nullptr;
}

cDevice* cDevice::current()
{
    return g_current;
}

void cDevice::makeCurrent()
{
    // Switching only when another context is current saves a call on every operation.
    if (SDL_GL_GetCurrentContext() != m_context)
        SDL_GL_MakeCurrent(m_window.sdlWindow(), m_context);
}

void cDevice::bindAgain()
{
    // Unbinding and then binding again attaches the context afresh even when it is already
    // current.
    SDL_GL_MakeCurrent(m_window.sdlWindow(), nullptr);
    SDL_GL_MakeCurrent(m_window.sdlWindow(), m_context);
}

void cDevice::resizeForParams()
{
    const bool sizeDiffers =
        m_window.pictureWidth() != m_params.width || m_window.pictureHeight() != m_params.height ||
        (m_params.windowed && (m_window.clientWidth() != m_params.width || m_window.clientHeight() != m_params.height));
    // The window mode changes when fullscreen differs from what the params ask, when the picture
    // differs from width × height, or, in a window, when the client area differs from it.
    if (m_window.isFullscreen() == m_params.windowed || sizeDiffers)
        m_window.setFullscreen(!m_params.windowed, m_params.width, m_params.height);
    // A driver that rejects the interval leaves m_verticalSync false.
    const bool swapWaits = SDL_GL_SetSwapInterval(m_params.vsync ? 1 : 0) == 0;
    // Drivers without a screen accept the interval but have no retrace to wait for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool screenless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    m_verticalSync = m_params.vsync && swapWaits && !screenless;
    m_gl.forget();
    m_picture.make(m_params.width, m_params.height);
    placeViewport();
}

void cDevice::setScissor(int32_t left, int32_t top, int32_t width, int32_t height)
{
    makeCurrent();
    if (width <= 0 || height <= 0)
        m_gl.setScissor({});
    else
        m_gl.setScissor({left, m_picture.rowInTarget(top, height), width, height});
}

void cDevice::placeViewport()
{
    // Windowed or with a picture that persists, the viewport covers exactly width × height;
    // otherwise the picture is fitted into the drawable through cPictureArea.
    if (m_params.windowed || m_picture.persists()) {
        glViewport(0, 0, GLsizei(m_params.width), GLsizei(m_params.height));
        return;
    }
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window.sdlWindow(), &w, &h);
    const cPictureArea area =
        cPictureArea::fit(m_params.width, m_params.height, uint32_t(std::max(w, 0)), uint32_t(std::max(h, 0)));
    // GL's viewport is measured from the bottom left: in a 1080-high drawable, an area at top 60
    // with height 960 gives y = 1080 - 60 - 960 = 60.
    glViewport(area.left(), h - area.top() - area.height(), area.width(), area.height());
}

bool cDevice::reset(const PresentParams& params)
{
    makeCurrent();
    m_params = params;
    resizeForParams();
    // The state goes back to ok whatever the mode change did.
    m_state = DeviceState::ok;
    // True when the window ended in the mode asked for, fullscreen exactly when not windowed.
    return m_window.isFullscreen() != params.windowed;
}

DeviceState cDevice::testCooperativeLevel() const
{
    return m_state;
}

void cDevice::clear(uint32_t flags, Color color, float depth)
{
    makeCurrent();
    m_picture.bindToDraw();
    GLbitfield mask = 0;
    if (flags & clearTarget) {
        // Colours are 32-bit ARGB: 0x80FF0000 gives red 1.0, green 0, blue 0 and alpha 128/255 ≈
        // 0.502.
        float c[4] = {float((color >> 16) & 255) / 255.0f, float((color >> 8) & 255) / 255.0f,
                      float(color & 255) / 255.0f, float(color >> 24) / 255.0f};
        glClearColor(c[0], c[1], c[2], c[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    // Depth is clamped to 0..1; when clearDepthWithoutMemory answers true, glClear leaves the
    // depth buffer out.
    if ((flags & clearDepth) && !m_picture.clearDepthWithoutMemory(std::clamp(depth, 0.0f, 1.0f))) {
        // Clearing ignores the depth-write state, as the renderer expects.
        m_gl.setDepthWrite(true);
        glClearDepth(std::clamp(depth, 0.0f, 1.0f));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask)
        glClear(mask);
}

void cDevice::clearBox(const PixelBox& box, uint32_t flags, Color color, float depth)
{
    makeCurrent();
    // A box of colour is filled straight in the picture's memory where it can be.
    if ((flags & clearTarget) && m_picture.clearColorBox(box, color))
        flags &= ~clearTarget;
    if (!flags)
        return;
    // The scissor set here stays in m_gl after the clear.
    setScissor(box.left, box.top, box.width, box.height);
    clear(flags, color, depth);
}

bool cDevice::beginScene()
{
    // A second beginScene fails; scenes only gate endScene's flush.
    if (m_inScene)
        return false;
    m_inScene = true;
    return true;
}

bool cDevice::endScene()
{
    if (!m_inScene)
        return false;
    m_inScene = false;
    makeCurrent();
    // glFlush hands the queued commands to the driver without waiting for them to finish.
    glFlush();
    return true;
}

namespace {

// Assigns and answers whether the value changed.
template <class T>
bool assign(T& field, const T& value)
{
    // True only when the bytes differ, and only that sets m_dirty.
    if (sameBytes(field, value))
        return false;
    field = value;
    return true;
}

// Both assignments have run by the time this is called, unlike with ||.
bool eitherChanged(bool first, bool second)
{
    return first || second;
}

} // namespace

template <class Apply>
void cDevice::change(Apply apply)
{
    // While recording, the change is stored for a later applyStateBlock and m_current is left
    // untouched.
    if (m_recording) {
        // The closure holds a copy of apply and its captured values, so replaying the block later
        // sets the values given now.
        m_recorded.push_back([apply](RenderState& s) { apply(s); });
        return;
    }
    if (apply(m_current))
        m_dirty = true;
}

void cDevice::setAlphaBlend(bool on)
{
    change([=](RenderState& s) { return assign(s.alphaBlend, on); });
}
void cDevice::setBlendFactors(BlendFactor source, BlendFactor destination)
{
    change([=](RenderState& s) { return eitherChanged(assign(s.srcBlend, source), assign(s.destBlend, destination)); });
}
void cDevice::setBlendOp(BlendOp op)
{
    change([=](RenderState& s) { return assign(s.blendOp, op); });
}
void cDevice::setAlphaTest(bool on)
{
    change([=](RenderState& s) { return assign(s.alphaTest, on); });
}
void cDevice::setAlphaFunc(CompareFunc func)
{
    change([=](RenderState& s) { return assign(s.alphaFunc, func); });
}
void cDevice::setAlphaRef(uint32_t ref)
{
    // The alpha reference is capped at 255, so 300 is stored as 255.
    change([=](RenderState& s) { return assign(s.alphaRef, std::min<uint32_t>(ref, 255)); });
}
void cDevice::setDepthTest(bool on)
{
    change([=](RenderState& s) { return assign(s.depthTest, on); });
}
void cDevice::setDepthFunc(CompareFunc func)
{
    change([=](RenderState& s) { return assign(s.depthFunc, func); });
}
void cDevice::setDepthWrite(bool on)
{
    change([=](RenderState& s) { return assign(s.depthWrite, on); });
}
void cDevice::setCullMode(CullMode mode)
{
    change([=](RenderState& s) { return assign(s.cull, mode); });
}
void cDevice::setLighting(bool on)
{
    change([=](RenderState& s) { return assign(s.lighting, on); });
}
void cDevice::setFillMode(FillMode mode)
{
    change([=](RenderState& s) { return assign(s.fill, mode); });
}
void cDevice::setTextureFactor(Color color)
{
    change([=](RenderState& s) { return assign(s.textureFactor, color); });
}

void cDevice::setTexture(uint32_t stage, const cTexture* texture)
{
    if (stage >= textureStageCount)
        return;
    // The texture is reduced to its GL name and scale factors here; the state keeps no pointer to
    // the texture itself.
    const uint32_t name = texture ? texture->glName() : 0;
    const float scaleU = texture ? storedScale(texture->width(), texture->storedWidth()) : 1.0f;
    const float scaleV = texture ? storedScale(texture->height(), texture->storedHeight()) : 1.0f;
    change([=](RenderState& s) {
        StageState& st = s.stages[stage];
        return eitherChanged(assign(st.texture, name),
                             eitherChanged(assign(st.scaleU, scaleU), assign(st.scaleV, scaleV)));
    });
}

void cDevice::setColorOp(uint32_t stage, TextureOp op)
{
    if (stage < textureStageCount)
        change([=](RenderState& s) { return assign(s.stages[stage].colorOp, op); });
}

void cDevice::setColorArgs(uint32_t stage, TextureArg arg1, TextureArg arg2)
{
    if (stage < textureStageCount)
        change([=](RenderState& s) {
            return eitherChanged(assign(s.stages[stage].colorArg1, arg1), assign(s.stages[stage].colorArg2, arg2));
        });
}

void cDevice::setAlphaOp(uint32_t stage, TextureOp op)
{
    if (stage < textureStageCount)
        change([=](RenderState& s) { return assign(s.stages[stage].alphaOp, op); });
}

void cDevice::setAlphaArgs(uint32_t stage, TextureArg arg1, TextureArg arg2)
{
    if (stage < textureStageCount)
        change([=](RenderState& s) {
            return eitherChanged(assign(s.stages[stage].alphaArg1, arg1), assign(s.stages[stage].alphaArg2, arg2));
        });
}

void cDevice::setTexCoordIndex(uint32_t stage, uint32_t set)
{
    if (stage < textureStageCount)
        change([=](RenderState& s) { return assign(s.stages[stage].texCoordIndex, set); });
}

void cDevice::setAddress(uint32_t stage, TextureAddress u, TextureAddress v)
{
    if (stage < textureStageCount)
        change([=](RenderState& s) {
            return eitherChanged(assign(s.stages[stage].addressU, u), assign(s.stages[stage].addressV, v));
        });
}

void cDevice::setFilter(uint32_t stage, TextureFilter min, TextureFilter mag)
{
    if (stage < textureStageCount)
        change([=](RenderState& s) {
            return eitherChanged(assign(s.stages[stage].minFilter, min), assign(s.stages[stage].magFilter, mag));
        });
}

void cDevice::setTransform(TransformKind kind, const Matrix& m)
{
    change([=](RenderState& s) {
        switch (kind) {
        case TransformKind::world: return assign(s.world, m);
        case TransformKind::view: return assign(s.view, m);
        case TransformKind::projection: return assign(s.projection, m);
        }
        // An unknown kind changes nothing.
        return false;
    });
}

Matrix cDevice::getTransform(TransformKind kind) const
{
    switch (kind) {
    case TransformKind::world: return m_current.world;
    case TransformKind::view: return m_current.view;
    case TransformKind::projection: return m_current.projection;
    }
    return Matrix{};
}

void cDevice::setMaterial(const Material& material)
{
    change([=](RenderState& s) { return assign(s.material, material); });
}
void cDevice::setLight(const Light& light)
{
    change([=](RenderState& s) { return assign(s.light, light); });
}
void cDevice::enableLight(bool on)
{
    change([=](RenderState& s) { return assign(s.lightEnabled, on); });
}

void cDevice::beginStateBlock()
{
    m_recording = true;
    // Starting a recording discards any recording already in progress.
    m_recorded.clear();
}

uint32_t cDevice::endStateBlock()
{
    if (!m_recording)
        return 0;
    m_recording = false;
    m_blocks.push_back(std::move(m_recorded));
    // m_recorded is cleared after the move because a moved-from vector is not guaranteed to be
    // empty.
    m_recorded.clear();
    // Block numbers start at 1, so 0 stays free to mean no block; the first block ends as 1.
    return uint32_t(m_blocks.size());
}

void cDevice::applyStateBlock(uint32_t block)
{
    // Nothing is applied while recording, and 0 or a number past the last block is ignored.
    if (block == 0 || block > m_blocks.size() || m_recording)
        return;
    for (const Change& f : m_blocks[block - 1])
        f(m_current);
    // m_dirty is set whether or not the block changed anything.
    m_dirty = true;
}

void cDevice::deleteStateBlock(uint32_t block)
{
    // A deleted block keeps its emptied slot, so later numbers stay valid; applying it then only
    // marks the state dirty.
    if (block != 0 && block <= m_blocks.size())
        m_blocks[block - 1].clear();
}

void cDevice::setStreamSource(const cVertexBuffer* buffer, uint32_t stride)
{
    change([=](RenderState& s) { return eitherChanged(assign(s.stream, buffer), assign(s.stride, stride)); });
}

void cDevice::setIndices(const cIndexBuffer* buffer, uint32_t baseVertex)
{
    change([=](RenderState& s) { return eitherChanged(assign(s.indices, buffer), assign(s.baseVertex, baseVertex)); });
}

void cDevice::setVertexFormat(uint32_t format)
{
    // Choosing a vertex format also drops any vertex shader by setting shader 0.
    change([=](RenderState& s) { return eitherChanged(assign(s.vertexFormat, format), assign(s.shader, 0u)); });
}

void cDevice::setVertexShader(uint32_t shader)
{
    change([=](RenderState& s) { return assign(s.shader, shader); });
}

void cDevice::deleteBuffer(uint32_t name)
{
    // A buffer going away must not stay reachable from the current state.
    if (m_current.stream && m_current.stream->glName() == name)
        m_current.stream = nullptr;
    if (m_current.indices && m_current.indices->glName() == name)
        m_current.indices = nullptr;
    glState().deleteBuffer(name);
}

bool cDevice::prepareDraw(uint32_t firstVertex, uint32_t vertexCount, uint32_t arrayBase)
{
    const RenderState& s = m_current;
    Shader* shader = nullptr;
    if (s.shader) {
        // Shader numbers are 1-based indexes into m_shaders; a deleted or unknown shader fails the
        // draw.
        if (s.shader > m_shaders.size() || !m_shaders[s.shader - 1].program)
            return false;
        shader = &m_shaders[s.shader - 1];
    }
    // A shader draw always reads vertices in the vfSprite layout, whatever format was set.
    const uint32_t format = shader ? vfSprite : s.vertexFormat;
    if (!s.stream || s.stream->isLocked() || !(format & vfPosition) || s.stride < vertexStride(format))
        return false;
    // Every vertex read must lie inside the buffer.
    const uint64_t end = (uint64_t(s.baseVertex) + firstVertex + vertexCount) * s.stride;
    if (vertexCount == 0 || end > s.stream->size())
        return false;

    makeCurrent();
    m_picture.bindToDraw();
    if (s.depthTest)
        m_picture.depthTested();
    if (m_dirty || m_gl.changedBehind()) {
        m_gl.apply(s, m_params.width, m_params.height, m_whiteTexture);
        m_dirty = false;
    }
    m_gl.bindArrays(s, format, shader != nullptr, arrayBase);
    const uint32_t program = shader ? shader->program : 0;
    m_gl.noteDraw(s, format, program, m_work);
    m_gl.useProgram(program);
    if (shader) {
        // Constants are uploaded only when this program last saw an older m_constantsVersion, so
        // one change reaches each program once.
        if (shader->constantsLocation >= 0 && shader->constantsVersion != m_constantsVersion) {
            glUniform4fv(shader->constantsLocation, GLsizei(shaderConstantCount), m_constants.data());
            shader->constantsVersion = m_constantsVersion;
        }
        // vsFix gets 1/width and verticalFix(height), and is sent again only when the size has
        // changed since this program's last upload.
        if (shader->fixLocation >= 0 && (shader->fixWidth != m_params.width || shader->fixHeight != m_params.height)) {
            glUniform4f(shader->fixLocation, 1.0f / float(m_params.width), verticalFix(m_params.height), 0.0f, 0.0f);
            shader->fixWidth = m_params.width;
            shader->fixHeight = m_params.height;
        }
    }
    return true;
}

bool cDevice::drawIndexed(PrimitiveType type, uint32_t minVertex, uint32_t vertexCount, uint32_t startIndex,
                          uint32_t primitiveCount)
{
    const RenderState& s = m_current;
    if (!s.indices || s.indices->isLocked() || primitiveCount == 0 || s.stride == 0 || !s.stream)
        return false;
    const uint64_t count = primitiveVertices(type, primitiveCount);
    // Reading past the indices defined in the buffer fails the draw.
    if (uint64_t(startIndex) + count > s.indices->definedCount())
        return false;
    // The indices may name any vertex of the buffer: the highest one in the whole
    // buffer, kept since its last unlock, mostly settles it without a look at these.
    const uint64_t capacity = s.stream->size() / s.stride;
    // The highest index cached for the whole buffer settles most draws; only when it would overrun
    // are these count indices scanned. For example, with capacity 100, base 10 and a cached
    // highest of 95, 105 ≥ 100, so the used indices are checked.
    if (uint64_t(s.baseVertex) + s.indices->highestIndex() >= capacity) {
        const uint16_t* first = s.indices->indices() + startIndex;
        const uint32_t highest = *std::max_element(first, first + count);
        if (uint64_t(s.baseVertex) + highest >= capacity)
            return false;
    }
    // A vertexCount of 0 is raised to 1 so the range check still runs; without base-vertex
    // drawing, the base shifts the arrays instead.
    if (!prepareDraw(minVertex, std::max(vertexCount, 1u), m_drawsWithBaseVertex ? 0 : s.baseVertex))
        return false;
    m_gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices->glName());
    // The start is a byte offset into the bound index buffer; indices are 16-bit, so index 6
    // starts at byte 12.
    const void* first = reinterpret_cast<const void*>(uintptr_t(startIndex) * 2);
    if (m_drawsWithBaseVertex)
        glDrawElementsBaseVertex(primitiveMode(type), GLsizei(count), GL_UNSIGNED_SHORT, first, GLint(s.baseVertex));
    else
        glDrawElements(primitiveMode(type), GLsizei(count), GL_UNSIGNED_SHORT, first);
    return true;
}

bool cDevice::drawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount)
{
    if (primitiveCount == 0)
        return false;
    const uint32_t count = primitiveVertices(type, primitiveCount);
    // The base vertex always shifts the arrays here, since glDrawArrays takes no base.
    if (!prepareDraw(startVertex, count, m_current.baseVertex))
        return false;
    glDrawArrays(primitiveMode(type), GLint(startVertex), GLsizei(count));
    return true;
}

uint32_t cDevice::createVertexShader(const void* tokens, size_t size)
{
    // The tokens are translated to GLSL first, and a translation error is thrown with its message.
    const ShaderTranslation translation = translateVertexShader(static_cast<const uint8_t*>(tokens), size);
    if (!translation.ok)
        throw cGpuError(translation.error);
    makeCurrent();
    const GLuint vs = glCreateShader(GL_VERTEX_SHADER);
    const char* text = translation.glsl.c_str();
    glShaderSource(vs, 1, &text, nullptr);
    glCompileShader(vs);
    GLint ok = 0;
    glGetShaderiv(vs, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(vs, sizeof log, nullptr, log);
        glDeleteShader(vs);
        throw cGpuError(std::string("Vertex shader does not compile: ") + log);
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glLinkProgram(program);
    // The shader object may be deleted once linked; GL keeps it while it is attached to the
    // program.
    glDeleteShader(vs);
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw cGpuError(std::string("Vertex shader does not link: ") + log);
    }
    ++m_work.programs;
    // "c" and "vsFix" are looked up once; a location of -1, for a uniform not in the program,
    // makes prepareDraw skip that upload.
    Shader shader{program, glGetUniformLocation(program, "c"), glGetUniformLocation(program, "vsFix")};
    // A freed slot is reused first, and the shader's number is its slot + 1.
    for (size_t i = 0; i < m_shaders.size(); ++i) {
        if (!m_shaders[i].program) {
            m_shaders[i] = shader;
            return uint32_t(i + 1);
        }
    }
    m_shaders.push_back(shader);
    return uint32_t(m_shaders.size());
}

void cDevice::deleteVertexShader(uint32_t shader)
{
    if (shader == 0 || shader > m_shaders.size() || !m_shaders[shader - 1].program)
        return;
    makeCurrent();
    m_gl.useProgram(0);
    glDeleteProgram(m_shaders[shader - 1].program);
    m_shaders[shader - 1] = Shader{};
    // A state that used this shader falls back to the plain vertex format, shader 0.
    if (m_current.shader == shader)
        m_current.shader = 0;
}

void cDevice::setVertexShaderConstant(uint32_t reg, const float* data, uint32_t count)
{
    if (!data || reg >= shaderConstantCount)
        return;
    // Registers past shaderConstantCount are cut off, so reg = shaderConstantCount - 2 with count
    // 4 copies 2 registers.
    count = std::min(count, shaderConstantCount - reg);
    float* at = m_constants.data() + size_t(reg) * 4;
    const size_t bytes = size_t(count) * 4 * sizeof(float);
    // Unchanged data keeps the version as it is, so no program uploads again.
    if (std::memcmp(at, data, bytes) == 0)
        return;
    std::memcpy(at, data, bytes);
    ++m_constantsVersion;
}

std::vector<uint32_t> cDevice::readPixels(uint32_t x, uint32_t y, uint32_t w, uint32_t h)
{
    std::vector<uint32_t> out;
    readPixels(x, y, w, h, out);
    return out;
}

void cDevice::readPixels(uint32_t x, uint32_t y, uint32_t w, uint32_t h, std::vector<uint32_t>& out)
{
    // A rectangle that is empty or runs past the picture yields an empty result, never a partial
    // one.
    if (w == 0 || h == 0 || uint64_t(x) + w > m_params.width || uint64_t(y) + h > m_params.height) {
        out.clear();
        return;
    }
    makeCurrent();
    m_picture.read({int32_t(x), int32_t(y), int32_t(w), int32_t(h)}, out);
}

} // namespace platform
