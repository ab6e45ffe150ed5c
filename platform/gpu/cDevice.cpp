#include "platform/gpu/cDevice.h"

#include "platform/memory/heap.h"

#include "platform/gpu/cTexture.h"
#include "platform/gpu/cVertexBuffer.h"
#include "platform/gpu/matrixMath.h"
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

cDevice* g_current = nullptr;

GLenum blendFactor(BlendFactor f)
{
    switch (f) {
    case BlendFactor::zero: return GL_ZERO;
    case BlendFactor::one: return GL_ONE;
    case BlendFactor::srcColor: return GL_SRC_COLOR;
    case BlendFactor::invSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::srcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::invSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::destAlpha: return GL_DST_ALPHA;
    case BlendFactor::invDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::destColor: return GL_DST_COLOR;
    case BlendFactor::invDestColor: return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

GLenum blendOp(BlendOp op)
{
    switch (op) {
    case BlendOp::add: return GL_FUNC_ADD;
    case BlendOp::subtract: return GL_FUNC_SUBTRACT;
    case BlendOp::revSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case BlendOp::min: return GL_MIN;
    case BlendOp::max: return GL_MAX;
    }
    return GL_FUNC_ADD;
}

GLenum compareFunc(CompareFunc f)
{
    switch (f) {
    case CompareFunc::never: return GL_NEVER;
    case CompareFunc::less: return GL_LESS;
    case CompareFunc::equal: return GL_EQUAL;
    case CompareFunc::lessEqual: return GL_LEQUAL;
    case CompareFunc::greater: return GL_GREATER;
    case CompareFunc::notEqual: return GL_NOTEQUAL;
    case CompareFunc::greaterEqual: return GL_GEQUAL;
    case CompareFunc::always: return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

GLenum combinerSource(TextureArg arg)
{
    switch (arg) {
    case TextureArg::diffuse: return GL_PRIMARY_COLOR;
    case TextureArg::current: return GL_PREVIOUS;
    case TextureArg::texture: return GL_TEXTURE;
    case TextureArg::textureFactor: return GL_CONSTANT;
    }
    return GL_PREVIOUS;
}

// From a side's texture coordinates to the texture stored `stored` texels long. Over a power of
// two the driver's texel positions are exact; over another length they are rounded, and a
// position exactly on a texel's edge (a picture drawn 1:1 half a pixel off) falls a hair to
// either side by turns, doubling some texels and dropping others. Scaled up by 2^-16, each such
// position falls past the edge as the exact one did; no position moves by a sixtieth of a texel.
float storedScale(uint32_t side, uint32_t stored)
{
    if (side == stored)
        return 1.0f;
    return float(double(side) / double(stored) * (1.0 + 1.0 / 65536.0));
}

// A side stored at the picture's own size (scale not 1) ends in a transparent texel; what lay
// past it and, through the repeat, before the picture was the power-of-two padding, transparent
// as the border is.
GLenum glWrap(TextureAddress address, float scale)
{
    if (address == TextureAddress::clamp)
        return GL_CLAMP_TO_EDGE;
    return scale == 1.0f ? GL_REPEAT : GL_CLAMP_TO_BORDER;
}

void colorFloats(Color c, float out[4])
{
    out[0] = float((c >> 16) & 255) / 255.0f;
    out[1] = float((c >> 8) & 255) / 255.0f;
    out[2] = float(c & 255) / 255.0f;
    out[3] = float(c >> 24) / 255.0f;
}

void setFloats(float out[4], const ColorValue& c)
{
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

GLenum primitiveMode(PrimitiveType type)
{
    return type == PrimitiveType::triangleStrip ? GL_TRIANGLE_STRIP : GL_TRIANGLES;
}

// Half a pixel down, less 1/256 of a pixel: GL leaves out pixel centres lying exactly on a
// top edge, which the renderer's convention keeps (a quad from y = 0 must cover row 0).
float verticalFix(uint32_t height)
{
    return -(1.0f - 1.0f / 128.0f) / float(height);
}

uint32_t primitiveVertices(PrimitiveType type, uint32_t count)
{
    return type == PrimitiveType::triangleStrip ? count + 2 : count * 3;
}

// The window's context; a display that refuses it is a failure like any other, never Xlib's exit.
SDL_GLContext createContext(cWindow& window)
{
    beginDriverRequests();
    SDL_GLContext context = SDL_GL_CreateContext(window.sdlWindow());
    const std::string failure = context ? std::string() : std::string(SDL_GetError());
    const std::string refused = endDriverRequests(window.sdlWindow());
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

cDevice::cDevice(cWindow& window, const PresentParams& params) : m_window(window), m_params(params)
{
    if (!window.hasGl())
        throw cGpuError("The video driver offers no OpenGL.");
    if (g_current)
        throw cGpuError("A device exists already.");
    m_context = createContext(window);
    g_current = this;
    makeCurrent();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || version[0] < '2') {
        SDL_GL_DeleteContext(m_context);
        g_current = nullptr;
        throw cGpuError("OpenGL 2.1 is needed.");
    }
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    m_hasFramebuffers = version[0] >= '3' || (extensions && std::strstr(extensions, "GL_ARB_framebuffer_object"));
    m_hasClipControl = (version[0] > '4' || (version[0] == '4' && version[2] >= '5')) ||
                       (extensions && std::strstr(extensions, "GL_ARB_clip_control"));
    m_hasClearTexture = (version[0] > '4' || (version[0] == '4' && version[2] >= '4')) ||
                        (extensions && std::strstr(extensions, "GL_ARB_clear_texture"));
    m_hasCopyImage = (version[0] > '4' || (version[0] == '4' && version[2] >= '3')) ||
                     (extensions && std::strstr(extensions, "GL_ARB_copy_image"));
    m_drawsWithBaseVertex = (version[0] > '3' || (version[0] == '3' && version[2] >= '2')) ||
                            (extensions && std::strstr(extensions, "GL_ARB_draw_elements_base_vertex"));
    // Without off-screen buffers the picture is drawn in the window, which is made without the
    // depth buffer the picture needs: made again with one, and the context with it.
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    if (!m_hasFramebuffers && depthBits == 0) {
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
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
    glEnableClientState(GL_VERTEX_ARRAY);

    // Stage defaults: stage 0 modulates texture and diffuse colour, the others are off.
    m_current.stages[0].colorOp = TextureOp::modulate;
    m_current.stages[0].alphaOp = TextureOp::selectArg1;
    for (uint32_t s = 0; s < textureStageCount; ++s)
        m_current.stages[s].texCoordIndex = s;
    resizeForParams();
}

cDevice::~cDevice()
{
    makeCurrent();
    releasePicture();
    for (const Shader& shader : m_shaders)
        if (shader.program)
            glDeleteProgram(shader.program);
    glDeleteTextures(1, &m_whiteTexture);
    SDL_GL_DeleteContext(m_context);
    if (g_current == this)
        g_current = nullptr;
}

cDevice* cDevice::current()
{
    return g_current;
}

void cDevice::makeCurrent()
{
    if (SDL_GL_GetCurrentContext() != m_context)
        SDL_GL_MakeCurrent(m_window.sdlWindow(), m_context);
}

void cDevice::bindAgain()
{
    SDL_GL_MakeCurrent(m_window.sdlWindow(), nullptr);
    SDL_GL_MakeCurrent(m_window.sdlWindow(), m_context);
}

void cDevice::resizeForParams()
{
    const bool sizeDiffers =
        m_window.pictureWidth() != m_params.width || m_window.pictureHeight() != m_params.height ||
        (m_params.windowed && (m_window.clientWidth() != m_params.width || m_window.clientHeight() != m_params.height));
    if (m_window.isFullscreen() == m_params.windowed || sizeDiffers)
        m_window.setFullscreen(!m_params.windowed, m_params.width, m_params.height);
    const bool swapWaits = SDL_GL_SetSwapInterval(m_params.vsync ? 1 : 0) == 0;
    // Drivers without a screen accept the interval but have no retrace to wait for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool screenless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    m_verticalSync = m_params.vsync && swapWaits && !screenless;
    preparePicture();
    ++m_picturesMade;
    placeViewport();
    forgetSentState();
}

void cDevice::preparePicture()
{
    releasePicture();
    if (!m_hasFramebuffers)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    m_opaqueWindow = alphaBits == 0;
    const GLsizei w = GLsizei(m_params.width), h = GLsizei(m_params.height);
    // Unsized, with an alpha channel whether the window has one or not, so llvmpipe stores it as
    // the window's own BGRA bytes: the copy onto the window and a read of its pixels stay plain
    // row copies (without alpha the copy is drawn through a shader, 3 ms a frame). Beside a
    // window without alpha, the picture's alpha is read as opaque, as the window's would be.
    glGenTextures(1, &m_pictureColor);
    glBindTexture(GL_TEXTURE_2D, m_pictureColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    forgetTextureBindings();
    // The depth is given its memory when a draw first tests it (holdPictureDepth).
    glGenRenderbuffers(1, &m_pictureDepth);
    m_pictureDepthHeld = false;
    m_pictureDepthValue = 1.0f;
    glGenFramebuffers(1, &m_pictureFrame);
    glBindFramebuffer(GL_FRAMEBUFFER, m_pictureFrame);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pictureColor, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        releasePicture();
        return;
    }
    // Mesa stores a window's rows top first and an off-screen picture's bottom first; a copy
    // between the two that keeps the rows' order in memory is a plain row copy to llvmpipe, one
    // that turns them over is drawn pixel by pixel through a shader (a busy level's present
    // took 4 ms instead of 0.25).
    // Drawn with the origin at the top, the picture lies in memory as the window does, and
    // showing it is the plain copy.
    if (m_hasClipControl)
        glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    m_rowsFromTop = m_hasClipControl;
}

void cDevice::releasePicture()
{
    if (m_hasClipControl)
        glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    m_rowsFromTop = false;
    if (!m_pictureFrame && !m_pictureColor && !m_pictureDepth)
        return;
    forgetKeptPicture();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &m_pictureFrame);
    glDeleteTextures(1, &m_pictureColor);
    glDeleteRenderbuffers(1, &m_pictureDepth);
    m_pictureFrame = m_pictureColor = m_pictureDepth = 0;
    m_pictureDepthHeld = false;
}

void cDevice::holdPictureDepth()
{
    if (m_pictureDepthHeld || !m_pictureFrame)
        return;
    m_pictureDepthHeld = true;
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    glBindRenderbuffer(GL_RENDERBUFFER, m_pictureDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, GLsizei(m_params.width), GLsizei(m_params.height));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_pictureFrame);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_pictureDepth);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearDepth(m_pictureDepthValue);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (scissored)
        glEnable(GL_SCISSOR_TEST);
    glDepthMask(m_sent.depthWrite ? GL_TRUE : GL_FALSE);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawn));
}

bool cDevice::layDepthWithoutMemory(float depth)
{
    if (m_pictureDepthHeld || !m_pictureFrame)
        return false;
    GLint drawn = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    if (GLuint(drawn) != m_pictureFrame)
        return false;
    if (!glIsEnabled(GL_SCISSOR_TEST)) {
        m_pictureDepthValue = depth;
        return true;
    }
    // A part cleared to the value all of it holds changes nothing; to another, the depth
    // holds two values from now on.
    if (depth == m_pictureDepthValue)
        return true;
    holdPictureDepth();
    return false;
}

int32_t cDevice::rowInTarget(int32_t top, int32_t height) const
{
    return m_rowsFromTop ? top : int32_t(m_params.height) - top - height;
}

void cDevice::setScissor(int32_t left, int32_t top, int32_t width, int32_t height)
{
    makeCurrent();
    if (width <= 0 || height <= 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glScissor(left, rowInTarget(top, height), width, height);
    glEnable(GL_SCISSOR_TEST);
}

void cDevice::placeViewport()
{
    if (m_params.windowed || m_pictureFrame) {
        glViewport(0, 0, GLsizei(m_params.width), GLsizei(m_params.height));
        return;
    }
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window.sdlWindow(), &w, &h);
    const cPictureArea area =
        cPictureArea::fit(m_params.width, m_params.height, uint32_t(std::max(w, 0)), uint32_t(std::max(h, 0)));
    glViewport(area.left(), h - area.top() - area.height(), area.width(), area.height());
}

bool cDevice::reset(const PresentParams& params)
{
    makeCurrent();
    m_params = params;
    resizeForParams();
    m_state = DeviceState::ok;
    return m_window.isFullscreen() != params.windowed;
}

DeviceState cDevice::testCooperativeLevel() const
{
    return m_state;
}

void cDevice::clear(uint32_t flags, Color color, float depth)
{
    makeCurrent();
    GLbitfield mask = 0;
    if (flags & clearTarget) {
        float c[4];
        colorFloats(color, c);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c[0], c[1], c[2], c[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & clearDepth) && !layDepthWithoutMemory(std::clamp(depth, 0.0f, 1.0f))) {
        // Clearing ignores the depth-write state, as the renderer expects.
        glDepthMask(GL_TRUE);
        glClearDepth(std::clamp(depth, 0.0f, 1.0f));
        mask |= GL_DEPTH_BUFFER_BIT;
        if (m_sent.depthWrite != true) {
            m_sent.depthWrite = true;
            m_dirty = true;
        }
    }
    if (mask)
        glClear(mask);
}

void cDevice::clearBox(const PixelBox& box, uint32_t flags, Color color, float depth)
{
    makeCurrent();
    // llvmpipe clears a scissored box by drawing a quad through its whole pipeline (7 % of a busy
    // level's time in boxes); a box of the picture's colour is filled straight in its memory.
    if ((flags & clearTarget) && m_pictureFrame && m_hasClearTexture) {
        const std::array<uint8_t, 4> bgra = {uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16),
                                             uint8_t(color >> 24)};
        glClearTexSubImage(m_pictureColor, 0, box.left, rowInTarget(box.top, box.height), 0, box.width, box.height, 1,
                           GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
        flags &= ~clearTarget;
    }
    if (!flags)
        return;
    setScissor(box.left, box.top, box.width, box.height);
    clear(flags, color, depth);
}

bool cDevice::keepPicture()
{
    if (!m_pictureFrame || !m_hasCopyImage)
        return false;
    makeCurrent();
    const GLsizei w = GLsizei(m_params.width), h = GLsizei(m_params.height);
    if (!m_keptColor) {
        // The copy's memory comes out of what the heap holds freed, not on top of it: the
        // screen that fades is at its fullest.
        giveFreeHeapBack();
        // A copy takes only complete textures: both have their one level alone.
        glBindTexture(GL_TEXTURE_2D, m_pictureColor);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glGenTextures(1, &m_keptColor);
        glBindTexture(GL_TEXTURE_2D, m_keptColor);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        forgetTextureBindings();
    }
    // Texel for texel, in the driver's own memory: no filter, scissor or blend takes part.
    glCopyImageSubData(m_pictureColor, GL_TEXTURE_2D, 0, 0, 0, 0, m_keptColor, GL_TEXTURE_2D, 0, 0, 0, 0, w, h, 1);
    return true;
}

bool cDevice::restorePicture()
{
    if (!m_keptColor || !m_pictureFrame)
        return false;
    makeCurrent();
    glCopyImageSubData(m_keptColor, GL_TEXTURE_2D, 0, 0, 0, 0, m_pictureColor, GL_TEXTURE_2D, 0, 0, 0, 0,
                       GLsizei(m_params.width), GLsizei(m_params.height), 1);
    return true;
}

void cDevice::forgetKeptPicture()
{
    if (!m_keptColor)
        return;
    makeCurrent();
    glDeleteTextures(1, &m_keptColor);
    m_keptColor = 0;
    forgetTextureBindings();
}

bool cDevice::beginScene()
{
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
    glFlush();
    return true;
}

namespace {

template <class T>
bool sameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Assigns and answers whether the value changed.
template <class T>
bool assign(T& field, const T& value)
{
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
    if (m_recording) {
        m_recorded.push_back([apply](State& s) { apply(s); });
        return;
    }
    if (apply(m_current))
        m_dirty = true;
}

void cDevice::setAlphaBlend(bool on)
{
    change([=](State& s) { return assign(s.alphaBlend, on); });
}
void cDevice::setBlendFactors(BlendFactor source, BlendFactor destination)
{
    change([=](State& s) { return eitherChanged(assign(s.srcBlend, source), assign(s.destBlend, destination)); });
}
void cDevice::setBlendOp(BlendOp op)
{
    change([=](State& s) { return assign(s.blendOp, op); });
}
void cDevice::setAlphaTest(bool on)
{
    change([=](State& s) { return assign(s.alphaTest, on); });
}
void cDevice::setAlphaFunc(CompareFunc func)
{
    change([=](State& s) { return assign(s.alphaFunc, func); });
}
void cDevice::setAlphaRef(uint32_t ref)
{
    change([=](State& s) { return assign(s.alphaRef, std::min<uint32_t>(ref, 255)); });
}
void cDevice::setDepthTest(bool on)
{
    change([=](State& s) { return assign(s.depthTest, on); });
}
void cDevice::setDepthFunc(CompareFunc func)
{
    change([=](State& s) { return assign(s.depthFunc, func); });
}
void cDevice::setDepthWrite(bool on)
{
    change([=](State& s) { return assign(s.depthWrite, on); });
}
void cDevice::setCullMode(CullMode mode)
{
    change([=](State& s) { return assign(s.cull, mode); });
}
void cDevice::setLighting(bool on)
{
    change([=](State& s) { return assign(s.lighting, on); });
}
void cDevice::setFillMode(FillMode mode)
{
    change([=](State& s) { return assign(s.fill, mode); });
}
void cDevice::setTextureFactor(Color color)
{
    change([=](State& s) { return assign(s.textureFactor, color); });
}

void cDevice::setTexture(uint32_t stage, const cTexture* texture)
{
    if (stage >= textureStageCount)
        return;
    const uint32_t name = texture ? texture->glName() : 0;
    const float scaleU = texture ? storedScale(texture->width(), texture->storedWidth()) : 1.0f;
    const float scaleV = texture ? storedScale(texture->height(), texture->storedHeight()) : 1.0f;
    change([=](State& s) {
        StageState& st = s.stages[stage];
        return eitherChanged(assign(st.texture, name),
                             eitherChanged(assign(st.scaleU, scaleU), assign(st.scaleV, scaleV)));
    });
}

void cDevice::setColorOp(uint32_t stage, TextureOp op)
{
    if (stage < textureStageCount)
        change([=](State& s) { return assign(s.stages[stage].colorOp, op); });
}

void cDevice::setColorArgs(uint32_t stage, TextureArg arg1, TextureArg arg2)
{
    if (stage < textureStageCount)
        change([=](State& s) {
            return eitherChanged(assign(s.stages[stage].colorArg1, arg1), assign(s.stages[stage].colorArg2, arg2));
        });
}

void cDevice::setAlphaOp(uint32_t stage, TextureOp op)
{
    if (stage < textureStageCount)
        change([=](State& s) { return assign(s.stages[stage].alphaOp, op); });
}

void cDevice::setAlphaArgs(uint32_t stage, TextureArg arg1, TextureArg arg2)
{
    if (stage < textureStageCount)
        change([=](State& s) {
            return eitherChanged(assign(s.stages[stage].alphaArg1, arg1), assign(s.stages[stage].alphaArg2, arg2));
        });
}

void cDevice::setTexCoordIndex(uint32_t stage, uint32_t set)
{
    if (stage < textureStageCount)
        change([=](State& s) { return assign(s.stages[stage].texCoordIndex, set); });
}

void cDevice::setAddress(uint32_t stage, TextureAddress u, TextureAddress v)
{
    if (stage < textureStageCount)
        change([=](State& s) {
            return eitherChanged(assign(s.stages[stage].addressU, u), assign(s.stages[stage].addressV, v));
        });
}

void cDevice::setFilter(uint32_t stage, TextureFilter min, TextureFilter mag)
{
    if (stage < textureStageCount)
        change([=](State& s) {
            return eitherChanged(assign(s.stages[stage].minFilter, min), assign(s.stages[stage].magFilter, mag));
        });
}

void cDevice::setTransform(TransformKind kind, const Matrix& m)
{
    change([=](State& s) {
        switch (kind) {
        case TransformKind::world: return assign(s.world, m);
        case TransformKind::view: return assign(s.view, m);
        case TransformKind::projection: return assign(s.projection, m);
        }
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
    change([=](State& s) { return assign(s.material, material); });
}
void cDevice::setLight(const Light& light)
{
    change([=](State& s) { return assign(s.light, light); });
}
void cDevice::enableLight(bool on)
{
    change([=](State& s) { return assign(s.lightEnabled, on); });
}

void cDevice::beginStateBlock()
{
    m_recording = true;
    m_recorded.clear();
}

uint32_t cDevice::endStateBlock()
{
    if (!m_recording)
        return 0;
    m_recording = false;
    m_blocks.push_back(std::move(m_recorded));
    m_recorded.clear();
    return uint32_t(m_blocks.size());
}

void cDevice::applyStateBlock(uint32_t block)
{
    if (block == 0 || block > m_blocks.size() || m_recording)
        return;
    for (const Change& f : m_blocks[block - 1])
        f(m_current);
    m_dirty = true;
}

void cDevice::deleteStateBlock(uint32_t block)
{
    if (block != 0 && block <= m_blocks.size())
        m_blocks[block - 1].clear();
}

void cDevice::setStreamSource(const cVertexBuffer* buffer, uint32_t stride)
{
    change([=](State& s) { return eitherChanged(assign(s.stream, buffer), assign(s.stride, stride)); });
}

void cDevice::setIndices(const cIndexBuffer* buffer, uint32_t baseVertex)
{
    change([=](State& s) { return eitherChanged(assign(s.indices, buffer), assign(s.baseVertex, baseVertex)); });
}

void cDevice::setVertexFormat(uint32_t format)
{
    change([=](State& s) { return eitherChanged(assign(s.vertexFormat, format), assign(s.shader, 0u)); });
}

void cDevice::setVertexShader(uint32_t shader)
{
    change([=](State& s) { return assign(s.shader, shader); });
}

void cDevice::forgetTextureBindings()
{
    m_boundTextures.fill(~0u);
    forgetSentState();
}

void cDevice::forgetSentState()
{
    m_sentValid = false;
    m_sentMaterialValid = false;
    m_sentLightValid = false;
    for (SentStage& stage : m_sentStages) {
        stage.paramsValid = false;
        stage.combinerValid = false;
        stage.matrixValid = false;
    }
    m_sentArrays.valid = false;
    m_activeUnit = ~0u;
    m_usedProgram = ~0u;
    for (Shader& shader : m_shaders)
        shader.constantsVersion = 0;
    m_dirty = true;
}

void cDevice::forgetStreamBinding()
{
    m_boundArrayBuffer = ~0u;
    m_boundElementBuffer = ~0u;
}

void cDevice::forgetBuffer(uint32_t name)
{
    // A buffer going away must not stay reachable from the current state.
    if (m_current.stream && m_current.stream->glName() == name)
        m_current.stream = nullptr;
    if (m_current.indices && m_current.indices->glName() == name)
        m_current.indices = nullptr;
    // GL drops the array pointers into a deleted buffer, and its name may come back.
    m_sentArrays.valid = false;
    forgetStreamBinding();
}

void cDevice::activeUnit(uint32_t stage)
{
    if (m_activeUnit != stage) {
        glActiveTexture(GL_TEXTURE0 + stage);
        m_activeUnit = stage;
    }
}

void cDevice::applyStage(uint32_t stage, bool enabled)
{
    const StageState& st = m_current.stages[stage];
    SentStage& sent = m_sentStages[stage];
    const bool all = !m_sentValid;
    if (all || sent.enabled != enabled) {
        activeUnit(stage);
        enabled ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        sent.enabled = enabled;
    }
    if (!enabled)
        return;
    const uint32_t name = st.texture ? st.texture : m_whiteTexture;
    if (m_boundTextures[stage] != name) {
        activeUnit(stage);
        glBindTexture(GL_TEXTURE_2D, name);
        m_boundTextures[stage] = name;
    }
    // Filter and wrap belong to the texture object: sent again when the stage's texture changes.
    const uint32_t wrapS = glWrap(st.addressU, st.scaleU);
    const uint32_t wrapT = glWrap(st.addressV, st.scaleV);
    if (!sent.paramsValid || sent.texture != name || sent.minFilter != st.minFilter || sent.magFilter != st.magFilter ||
        sent.wrapS != wrapS || sent.wrapT != wrapT) {
        activeUnit(stage);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        st.minFilter == TextureFilter::linear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        st.magFilter == TextureFilter::linear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrapS));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrapT));
        sent.texture = name;
        sent.minFilter = st.minFilter;
        sent.magFilter = st.magFilter;
        sent.wrapS = wrapS;
        sent.wrapT = wrapT;
        sent.paramsValid = true;
        // Another stage holding the same texture has just had its parameters changed.
        for (uint32_t other = 0; other < textureStageCount; ++other)
            if (other != stage && m_sentStages[other].texture == name)
                m_sentStages[other].paramsValid = false;
    }
    if (!sent.matrixValid || sent.scaleU != st.scaleU || sent.scaleV != st.scaleV) {
        activeUnit(stage);
        glMatrixMode(GL_TEXTURE);
        if (st.scaleU == 1.0f && st.scaleV == 1.0f) {
            glLoadIdentity();
        } else {
            Matrix scale;
            scale.m[0][0] = st.scaleU;
            scale.m[1][1] = st.scaleV;
            glLoadMatrixf(&scale.m[0][0]);
        }
        glMatrixMode(GL_MODELVIEW);
        sent.scaleU = st.scaleU;
        sent.scaleV = st.scaleV;
        sent.matrixValid = true;
    }

    if (sent.combinerValid && sent.factor == m_current.textureFactor && sent.colorOp == st.colorOp &&
        sent.alphaOp == st.alphaOp && sent.colorArg1 == st.colorArg1 && sent.colorArg2 == st.colorArg2 &&
        sent.alphaArg1 == st.alphaArg1 && sent.alphaArg2 == st.alphaArg2)
        return;
    activeUnit(stage);
    float factor[4];
    colorFloats(m_current.textureFactor, factor);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);

    auto combine = [](GLenum combineName, GLenum src0, GLenum src1, GLenum operand0, GLenum operand1, GLenum operand,
                      TextureOp op, TextureArg a1, TextureArg a2) {
        switch (op) {
        case TextureOp::modulate:
        case TextureOp::add:
            glTexEnvi(GL_TEXTURE_ENV, combineName, op == TextureOp::add ? GL_ADD : GL_MODULATE);
            glTexEnvi(GL_TEXTURE_ENV, src0, GLint(combinerSource(a1)));
            glTexEnvi(GL_TEXTURE_ENV, src1, GLint(combinerSource(a2)));
            break;
        case TextureOp::selectArg1:
        case TextureOp::selectArg2:
            glTexEnvi(GL_TEXTURE_ENV, combineName, GL_REPLACE);
            glTexEnvi(GL_TEXTURE_ENV, src0, GLint(combinerSource(op == TextureOp::selectArg1 ? a1 : a2)));
            break;
        case TextureOp::disable:
            glTexEnvi(GL_TEXTURE_ENV, combineName, GL_REPLACE);
            glTexEnvi(GL_TEXTURE_ENV, src0, GL_PREVIOUS);
            break;
        }
        glTexEnvi(GL_TEXTURE_ENV, operand0, GLint(operand));
        glTexEnvi(GL_TEXTURE_ENV, operand1, GLint(operand));
    };
    combine(GL_COMBINE_RGB, GL_SRC0_RGB, GL_SRC1_RGB, GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_SRC_COLOR, st.colorOp,
            st.colorArg1, st.colorArg2);
    combine(GL_COMBINE_ALPHA, GL_SRC0_ALPHA, GL_SRC1_ALPHA, GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_SRC_ALPHA,
            st.alphaOp, st.alphaArg1, st.alphaArg2);
    sent.combinerValid = true;
    sent.factor = m_current.textureFactor;
    sent.colorOp = st.colorOp;
    sent.alphaOp = st.alphaOp;
    sent.colorArg1 = st.colorArg1;
    sent.colorArg2 = st.colorArg2;
    sent.alphaArg1 = st.alphaArg1;
    sent.alphaArg2 = st.alphaArg2;
}

void cDevice::applyFixedState()
{
    const State& s = m_current;
    State& sent = m_sent;
    const bool all = !m_sentValid;
    auto toggle = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
    if (all || s.alphaBlend != sent.alphaBlend)
        toggle(GL_BLEND, s.alphaBlend);
    if (all || s.srcBlend != sent.srcBlend || s.destBlend != sent.destBlend)
        glBlendFunc(blendFactor(s.srcBlend), blendFactor(s.destBlend));
    if (all || s.blendOp != sent.blendOp)
        glBlendEquation(blendOp(s.blendOp));
    if (all || s.alphaTest != sent.alphaTest)
        toggle(GL_ALPHA_TEST, s.alphaTest);
    if (all || s.alphaFunc != sent.alphaFunc || s.alphaRef != sent.alphaRef)
        glAlphaFunc(compareFunc(s.alphaFunc), float(s.alphaRef) / 255.0f);
    // With the depth test off nothing is written to depth either.
    if (all || s.depthTest != sent.depthTest)
        toggle(GL_DEPTH_TEST, s.depthTest);
    if (all || s.depthFunc != sent.depthFunc)
        glDepthFunc(compareFunc(s.depthFunc));
    if (all || s.depthWrite != sent.depthWrite)
        glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (all)
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Screen y runs down, so the winding the renderer calls clockwise is counter-clockwise here.
    if (all || s.cull != sent.cull) {
        if (s.cull == CullMode::none) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CCW);
            glCullFace(s.cull == CullMode::counterClockwise ? GL_BACK : GL_FRONT);
        }
    }
    if (all || s.fill != sent.fill)
        glPolygonMode(GL_FRONT_AND_BACK, s.fill == FillMode::wireframe ? GL_LINE
                                         : s.fill == FillMode::point   ? GL_POINT
                                                                       : GL_FILL);

    if (all || !sameBytes(s.projection, sent.projection) || m_sentProjectionWidth != m_params.width ||
        m_sentProjectionHeight != m_params.height) {
        // Depth 0..1 and pixel centres on whole coordinates, folded into the projection.
        Matrix fix;
        fix.m[2][2] = 2.0f;
        fix.m[3][2] = -1.0f;
        fix.m[3][0] = 1.0f / float(m_params.width);
        fix.m[3][1] = verticalFix(m_params.height);
        const Matrix projection = matrixMultiply(s.projection, fix);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(&projection.m[0][0]);
        glMatrixMode(GL_MODELVIEW);
        m_sentProjectionWidth = m_params.width;
        m_sentProjectionHeight = m_params.height;
    }

    if (all || s.lighting != sent.lighting)
        toggle(GL_LIGHTING, s.lighting);
    bool worldViewLoaded = false;
    if (s.lighting) {
        if (!m_sentMaterialValid || !sameBytes(s.material, sent.material)) {
            float v[4];
            setFloats(v, s.material.diffuse);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, v);
            setFloats(v, s.material.ambient);
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, v);
            setFloats(v, s.material.specular);
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, v);
            setFloats(v, s.material.emissive);
            glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, v);
            glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(s.material.power, 0.0f, 128.0f));
            sent.material = s.material;
            m_sentMaterialValid = true;
        }
        if (all || s.lightEnabled != sent.lightEnabled || !sent.lighting)
            toggle(GL_LIGHT0, s.lightEnabled);
        // GL takes the light's direction under the modelview loaded at the time.
        if (s.lightEnabled &&
            (!m_sentLightValid || !sameBytes(s.light, sent.light) || !sameBytes(s.view, m_sentLightView))) {
            glLoadMatrixf(&s.view.m[0][0]);
            worldViewLoaded = false;
            float v[4];
            setFloats(v, s.light.diffuse);
            glLightfv(GL_LIGHT0, GL_DIFFUSE, v);
            setFloats(v, s.light.ambient);
            glLightfv(GL_LIGHT0, GL_AMBIENT, v);
            // GL wants the direction towards the light, given under the view transform.
            const float towards[4] = {-s.light.direction.x, -s.light.direction.y, -s.light.direction.z, 0.0f};
            glLightfv(GL_LIGHT0, GL_POSITION, towards);
            sent.light = s.light;
            m_sentLightView = s.view;
            m_sentLightValid = true;
            const Matrix worldView = matrixMultiply(s.world, s.view);
            glLoadMatrixf(&worldView.m[0][0]);
            m_sentWorldView = worldView;
            worldViewLoaded = true;
        }
        sent.lightEnabled = s.lightEnabled;
    }
    sent.lighting = s.lighting;
    if (!worldViewLoaded) {
        const Matrix worldView = matrixMultiply(s.world, s.view);
        if (all || !sameBytes(worldView, m_sentWorldView)) {
            glLoadMatrixf(&worldView.m[0][0]);
            m_sentWorldView = worldView;
        }
    }

    bool enabled = true;
    for (uint32_t stage = 0; stage < textureStageCount; ++stage) {
        enabled = enabled && s.stages[stage].colorOp != TextureOp::disable;
        applyStage(stage, enabled);
    }
    activeUnit(0);

    sent.alphaBlend = s.alphaBlend;
    sent.srcBlend = s.srcBlend;
    sent.destBlend = s.destBlend;
    sent.blendOp = s.blendOp;
    sent.alphaTest = s.alphaTest;
    sent.alphaFunc = s.alphaFunc;
    sent.alphaRef = s.alphaRef;
    sent.depthTest = s.depthTest;
    sent.depthFunc = s.depthFunc;
    sent.depthWrite = s.depthWrite;
    sent.cull = s.cull;
    sent.fill = s.fill;
    sent.projection = s.projection;
    m_sentValid = true;
}

void cDevice::bindVertexArrays(uint32_t format, bool shaderInputs, uint32_t arrayBase)
{
    const State& s = m_current;
    const uint32_t name = s.stream->glName();
    const bool colorMaterial = (format & vfDiffuse) && s.lighting;
    SentArrays& sent = m_sentArrays;
    // The pointers keep the buffer they were set with, so a rebinding alone changes nothing.
    if (sent.valid && sent.buffer == name && sent.stride == s.stride && sent.baseVertex == arrayBase &&
        sent.format == format && sent.shaderInputs == shaderInputs && sent.colorMaterial == colorMaterial &&
        (shaderInputs ||
         (sent.texCoordIndex[0] == s.stages[0].texCoordIndex && sent.texCoordIndex[1] == s.stages[1].texCoordIndex)))
        return;
    if (m_boundArrayBuffer != name) {
        glBindBuffer(GL_ARRAY_BUFFER, name);
        m_boundArrayBuffer = name;
    }
    const auto stride = GLsizei(s.stride);
    const uintptr_t base = uintptr_t(arrayBase) * s.stride;
    auto at = [&](uint32_t offset) { return reinterpret_cast<const void*>(base + offset); };
    uint32_t offset = 0;
    glVertexPointer(3, GL_FLOAT, stride, at(0));
    offset += 12;
    if (format & vfNormal) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, stride, at(offset));
        offset += 12;
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
        glNormal3f(0.0f, 0.0f, -1.0f);
    }
    if (format & vfDiffuse) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, at(offset));
        offset += 4;
        if (s.lighting) {
            glEnable(GL_COLOR_MATERIAL);
            glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        }
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        glDisable(GL_COLOR_MATERIAL);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    const uint32_t sets = vertexTexSets(format);
    for (uint32_t stage = 0; stage < textureStageCount; ++stage) {
        const uint32_t set = shaderInputs ? stage : s.stages[stage].texCoordIndex;
        glClientActiveTexture(GL_TEXTURE0 + stage);
        if (set < sets) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, stride, at(offset + 8 * set));
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glMultiTexCoord4f(GL_TEXTURE0 + stage, 0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
    glClientActiveTexture(GL_TEXTURE0);
    sent = SentArrays{true,   name,         s.stride,      arrayBase,
                      format, shaderInputs, colorMaterial, {s.stages[0].texCoordIndex, s.stages[1].texCoordIndex}};
}

void cDevice::noteDrawState(uint32_t format, uint32_t program)
{
    // What a driver keys its generated programs on: blend, tests, lighting, the vertex
    // layout and the combiners and samplers of the stages in use; not constants or matrices.
    const State& s = m_current;
    uint64_t key = 14695981039346656037ull;
    auto add = [&key](uint64_t value) {
        key ^= value;
        key *= 1099511628211ull;
    };
    add(program);
    add(format);
    add(s.alphaBlend ? 1 + (uint64_t(s.srcBlend) << 8 | uint64_t(s.destBlend) << 16 | uint64_t(s.blendOp) << 24) : 0);
    add(s.alphaTest ? 1 + uint64_t(s.alphaFunc) : 0);
    add(s.depthTest ? 1 + (uint64_t(s.depthFunc) << 1 | uint64_t(s.depthWrite)) : 0);
    add(uint64_t(s.fill));
    add(s.lighting ? 1 + uint64_t(s.lightEnabled) : 0);
    for (uint32_t stage = 0; stage < textureStageCount; ++stage) {
        const StageState& st = s.stages[stage];
        if (st.colorOp == TextureOp::disable)
            break;
        add(uint64_t(st.colorOp) | uint64_t(st.colorArg1) << 8 | uint64_t(st.colorArg2) << 16 |
            uint64_t(st.alphaOp) << 24 | uint64_t(st.alphaArg1) << 32 | uint64_t(st.alphaArg2) << 40);
        // A texture stored at its picture's size samples apart from a power-of-two one.
        add(uint64_t(st.minFilter) | uint64_t(st.magFilter) << 8 | uint64_t(st.scaleU != 1.0f) << 16 |
            uint64_t(st.scaleV != 1.0f) << 17 | uint64_t(program ? stage : st.texCoordIndex) << 32);
        add(uint64_t(glWrap(st.addressU, st.scaleU)) | uint64_t(glWrap(st.addressV, st.scaleV)) << 32);
    }
    if (m_drawStates.insert(key).second)
        ++m_work.drawStates;
}

bool cDevice::prepareDraw(uint32_t firstVertex, uint32_t vertexCount, uint32_t arrayBase)
{
    const State& s = m_current;
    if (s.depthTest)
        holdPictureDepth();
    Shader* shader = nullptr;
    if (s.shader) {
        if (s.shader > m_shaders.size() || !m_shaders[s.shader - 1].program)
            return false;
        shader = &m_shaders[s.shader - 1];
    }
    const uint32_t format = shader ? vfSprite : s.vertexFormat;
    if (!s.stream || s.stream->isLocked() || !(format & vfPosition) || s.stride < vertexStride(format))
        return false;
    // Every vertex read must lie inside the buffer.
    const uint64_t end = (uint64_t(s.baseVertex) + firstVertex + vertexCount) * s.stride;
    if (vertexCount == 0 || end > s.stream->size())
        return false;

    makeCurrent();
    if (m_dirty) {
        applyFixedState();
        m_dirty = false;
    }
    bindVertexArrays(format, shader != nullptr, arrayBase);
    const uint32_t program = shader ? shader->program : 0;
    noteDrawState(format, program);
    if (m_usedProgram != program) {
        glUseProgram(program);
        m_usedProgram = program;
    }
    if (shader) {
        if (shader->constantsLocation >= 0 && shader->constantsVersion != m_constantsVersion) {
            glUniform4fv(shader->constantsLocation, GLsizei(shaderConstantCount), m_constants.data());
            shader->constantsVersion = m_constantsVersion;
        }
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
    const State& s = m_current;
    if (!s.indices || s.indices->isLocked() || primitiveCount == 0 || s.stride == 0 || !s.stream)
        return false;
    const uint64_t count = primitiveVertices(type, primitiveCount);
    if (uint64_t(startIndex) + count > s.indices->definedCount())
        return false;
    // The indices may name any vertex of the buffer: the highest one in the whole
    // buffer, kept since its last unlock, mostly settles it without a look at these.
    const uint64_t capacity = s.stream->size() / s.stride;
    if (uint64_t(s.baseVertex) + s.indices->highestIndex() >= capacity) {
        const uint16_t* first = s.indices->indices() + startIndex;
        const uint32_t highest = *std::max_element(first, first + count);
        if (uint64_t(s.baseVertex) + highest >= capacity)
            return false;
    }
    if (!prepareDraw(minVertex, std::max(vertexCount, 1u), m_drawsWithBaseVertex ? 0 : s.baseVertex))
        return false;
    const uint32_t name = s.indices->glName();
    if (m_boundElementBuffer != name) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
        m_boundElementBuffer = name;
    }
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
    if (!prepareDraw(startVertex, count, m_current.baseVertex))
        return false;
    glDrawArrays(primitiveMode(type), GLint(startVertex), GLsizei(count));
    return true;
}

uint32_t cDevice::createVertexShader(const void* tokens, size_t size)
{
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
    glDeleteShader(vs);
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw cGpuError(std::string("Vertex shader does not link: ") + log);
    }
    ++m_work.programs;
    Shader shader{program, glGetUniformLocation(program, "c"), glGetUniformLocation(program, "vsFix")};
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
    glUseProgram(0);
    m_usedProgram = 0;
    glDeleteProgram(m_shaders[shader - 1].program);
    m_shaders[shader - 1] = Shader{};
    if (m_current.shader == shader)
        m_current.shader = 0;
}

void cDevice::setVertexShaderConstant(uint32_t reg, const float* data, uint32_t count)
{
    if (!data || reg >= shaderConstantCount)
        return;
    count = std::min(count, shaderConstantCount - reg);
    float* at = m_constants.data() + size_t(reg) * 4;
    const size_t bytes = size_t(count) * 4 * sizeof(float);
    if (std::memcmp(at, data, bytes) == 0)
        return;
    std::memcpy(at, data, bytes);
    ++m_constantsVersion;
}

namespace {

// Left out of the sanitizers' checks: on a test's read of every frame their checks of this one
// plain loop cost more than the read itself.
__attribute__((no_sanitize("address", "undefined"))) void makeOpaque(uint32_t* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        pixels[i] |= 0xFF000000u;
}

} // namespace

std::vector<uint32_t> cDevice::readPixels(uint32_t x, uint32_t y, uint32_t w, uint32_t h)
{
    std::vector<uint32_t> out;
    readPixels(x, y, w, h, out);
    return out;
}

void cDevice::readPixels(uint32_t x, uint32_t y, uint32_t w, uint32_t h, std::vector<uint32_t>& out)
{
    if (w == 0 || h == 0 || uint64_t(x) + w > m_params.width || uint64_t(y) + h > m_params.height) {
        out.clear();
        return;
    }
    if (m_beforeRead)
        m_beforeRead();
    makeCurrent();
    // A picture drawn rows from the top is read straight into the answer; GL's rows of a window
    // go bottom up and are turned over a row at a time from a buffer kept for it. Tests read
    // every frame: a fresh zeroed buffer, or a copy pixel by pixel, cost more than the read.
    const size_t count = size_t(w) * h;
    out.resize(count);
    if (m_readRows.size() < count && !m_rowsFromTop)
        m_readRows.resize(count);
    uint32_t* const rows = m_rowsFromTop ? out.data() : m_readRows.data();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(m_pictureFrame ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glReadPixels(GLint(x), rowInTarget(int32_t(y), int32_t(h)), GLsizei(w), GLsizei(h), GL_BGRA, GL_UNSIGNED_BYTE,
                 rows);
    if (!m_rowsFromTop)
        for (uint32_t row = 0; row < h; ++row)
            std::memcpy(out.data() + size_t(row) * w, rows + size_t(h - 1 - row) * w, size_t(w) * sizeof(uint32_t));
    if (m_pictureFrame && m_opaqueWindow)
        makeOpaque(out.data(), count);
}

} // namespace platform
