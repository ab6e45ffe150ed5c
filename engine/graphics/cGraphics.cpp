#include "engine/graphics/cGraphics.h"

#include "engine/graphics/cShaderResource.h"
#include "engine/graphics/cTextureShare.h"
#include "engine/graphics/directXError.h"
#include "engine/log/gameLog.h"
#include "engine/resources/cResourceManager.h"
#include "engine/settings/cSettingsManager.h"
#include "engine/timer/cTimer.h"
#include "platform/clock/clock.h"
#include "platform/gpu/cDevice.h"
#include "platform/gpu/cOverlayFont.h"
#include "platform/gpu/cTexture.h"
#include "platform/gpu/cVertexBuffer.h"
#include "platform/present/cPresenter.h"
#include "platform/window/cWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <sstream>

// A frame's boxes all fit the presenter's list of what the window does not show yet: past it
// every present would lay the whole picture.
static_assert(cChangedBoxes::maxBoxes <= platform::cUnshownBoxes::maxBoxes);

namespace {

const cWideString section = kGraphicsSection;

// Fade-quad vertex: position and colour, 16 bytes.
struct cFadeVertex {
    float x, y, z;
    uint32_t color;
};
static_assert(sizeof(cFadeVertex) == 16);

// For a bug report: every frame drawn whole, as a first look at a picture gone wrong in boxes.
bool wholeFramesRequested()
{
    const char* value = std::getenv("OVENRUSH_WHOLE_FRAMES");
    return value && std::strcmp(value, "1") == 0;
}

int64_t steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

cGraphics* getGraphics()
{
    return cSingleton<cGraphics>::instance();
}

namespace {

// What the resources reach through getModelServices() while a graphics manager is up.
class cGraphicsServices final : public cModelServices {
public:
    explicit cGraphicsServices(cGraphics& graphics) : m_graphics(graphics) {}

    void createVertexShader(const void* tokens, size_t size, uint32_t& handle) override
    {
        m_graphics.createVertexShader(tokens, size, handle);
    }
    void createTextureFromMemory(const void* data, size_t size, std::unique_ptr<platform::cTexture>& texture,
                                 uint32_t pool, platform::ImageInfo& info) override
    {
        m_graphics.createTextureFromMemory(data, size, texture, pool, info);
    }
    void createTextureFromImage(const platform::Image& image, std::unique_ptr<platform::cTexture>& texture) override
    {
        m_graphics.createTextureFromImage(image, texture);
    }
    void deleteVertexShader(uint32_t handle) override { m_graphics.deleteVertexShader(handle); }
    void setTexturePacking(bool on) override { m_graphics.setTexturePacking(on); }
    cTexturePages* getTexturePages() override { return m_graphics.getTexturePages(); }
    cTextureShare* getTextureShare() override { return &m_share; }
    void prepareSpriteDrawing() override { m_graphics.prepareSpriteDrawing(); }

private:
    cGraphics& m_graphics;
    cTextureShare m_share;
};

} // namespace

cGraphics::cGraphics(platform::cWindow* window)
    : m_modelServices(std::make_unique<cGraphicsServices>(*this)),
      m_window(window),
      m_pages(std::make_unique<cTexturePages>())
{
    init();
}

cGraphics::~cGraphics()
{
    release();
}

void cGraphics::init()
{
    gameLog("  init Direct3D");
    if (m_window && (!m_window->hasGl() || !platform::gpuAvailable()))
        throw "Can't create Direct3D.";

    gameLog("  enum display modes");
    enumModes(platform::BackBufferFormat::r5g6b5, 0);
    enumModes(platform::BackBufferFormat::x8r8g8b8, 1);

    gameLog("  read graphics parameters");
    readParams();

    gameLog("  prepare Direct3D presentation parameters");
    m_presentParams = preparePresentParams();

    // Without a window (tools, tests of other managers) the manager only keeps
    // the display settings: no device, and frames draw nothing.
    if (!m_window)
        return;

    gameLog("  create device");
    try {
        m_device = std::make_unique<platform::cDevice>(*m_window, m_presentParams);
    } catch (const platform::cGpuError& error) {
        throwDirectXError("CreateDevice(...)", error.what());
    }
    if (m_fullscreen && !m_window->isFullscreen())
        keepToWindow();
    m_presenter = std::make_unique<platform::cPresenter>(*m_window, *m_device);
    configureFrameLimiter();

    gameLog("  prepare buffers");
    setSpriteCapacity(m_spriteCapacity);

    gameLog("  init common material");
    m_material = platform::Material{};

    gameLog("  setup standard render states");
    setupStandardStates();

    gameLog("  prepare fade sprite");
    createFadeBuffer();
    m_fadeDirty = true;
    createSystemFont();
    m_device->setBeforeRead([this] { drawHeldFrame(); });
    m_redraw.setWholeFrames(wholeFramesRequested());
}

void cGraphics::release()
{
    gameLog("  release fade sprite");
    m_fadeBuffer.reset();
    gameLog("  release buffers");
    releaseFrameBuffers();
    gameLog("  release system font");
    releaseSystemFont();
    gameLog("  release device");
    m_presenter.reset();
    m_device.reset();
    gameLog("  release Direct3D");
    gameLog("  save graphics parameters");
    writeParams();
    m_chunks.clear();
}

void cGraphics::enumModes(platform::BackBufferFormat format, int32_t colorIndex)
{
    m_backBufferFormats[colorIndex] = format;
    if (platform::supportsDepthFormat(platform::DepthFormat::d32))
        m_depthFormats[colorIndex] = platform::DepthFormat::d32;
    else if (platform::supportsDepthFormat(platform::DepthFormat::d16))
        m_depthFormats[colorIndex] = platform::DepthFormat::d16;
    else
        throw "Sorry, your video card doesn't meet the game's requirements.\n"
              "The game requires the depth buffer to be supported to run.\n";
}

void cGraphics::readParams()
{
    cSettingsManager* settings = getSettingsManager();
    if (!settings)
        return;
    settings->getULong(section, L"width", m_width);
    settings->getULong(section, L"height", m_height);
    uint32_t colorBits = 32;
    settings->getULong(section, L"colorbit", colorBits);
    m_colorIndex = colorBits == 16 ? 0 : 1;
    settings->getULong(section, L"refrashrate", m_refreshRate);
    settings->getULong(section, L"v_sync", m_vSync);
    settings->getBool(section, kFullscreenKey, m_fullscreen);
    settings->getULong(section, L"reserve_sprite_count", m_spriteCapacity);
    settings->getBool(section, L"show_triangles", m_showTriangles);
    settings->getBool(section, L"show_fps", m_showFps);
    settings->getBool(section, L"show_cursor_pos", m_showCursorPos);
    settings->getBool(section, L"show_custom_info", m_showCustomInfo);
}

void cGraphics::writeParams()
{
    cSettingsManager* settings = getSettingsManager();
    if (!settings)
        return;
    settings->setULong(section, L"width", m_width);
    settings->setULong(section, L"height", m_height);
    settings->setULong(section, L"colorbit", m_colorIndex == 0 ? 16 : 32);
    settings->setULong(section, L"refrashrate", m_refreshRate);
    settings->setULong(section, L"v_sync", m_vSync);
    settings->setBool(section, kFullscreenKey, m_fullscreen);
    settings->setULong(section, L"reserve_sprite_count", m_spriteCapacity);
    settings->setBool(section, L"show_triangles", m_showTriangles);
    settings->setBool(section, L"show_fps", m_showFps);
    settings->setBool(section, L"show_cursor_pos", m_showCursorPos);
    settings->setBool(section, L"show_custom_info", m_showCustomInfo);
}

platform::PresentParams cGraphics::preparePresentParams()
{
    platform::PresentParams params;
    params.width = m_width;
    params.height = m_height;
    params.depth = m_depthFormats[m_colorIndex];
    if (m_fullscreen) {
        params.windowed = false;
        params.backBuffer = m_backBufferFormats[m_colorIndex];
        params.vsync = m_vSync != 0;
        return params;
    }
    if (platform::desktopBitsPerPixel() < 16)
        throw "The 256 color mode is not supported.\nPlease, set the display color mode to 16 or 32 bit.\n"
              "(Control Panel -> Display -> Settings tab -> Color quality)\n";
    params.windowed = true;
    params.backBuffer = platform::currentDisplayMode().bitsPerPixel == 16 ? platform::BackBufferFormat::r5g6b5
                                                                          : platform::BackBufferFormat::x8r8g8b8;
    params.vsync = m_vSync != 0;
    return params;
}

platform::DeviceState cGraphics::queryDeviceState() const
{
    return m_device->testCooperativeLevel();
}

bool cGraphics::resetPlatformDevice(const platform::PresentParams& params)
{
    return m_device->reset(params);
}

void cGraphics::prepareSpriteDrawing()
{
    if (!m_device || m_inFrame)
        return;
    // Any texture readies the driver's programs: without a page yet, a texel's worth is made
    // for the purpose and let go.
    if (const platform::cTexture* page = m_pages->livePage()) {
        drawEveryChunkKind(*page);
        return;
    }
    const std::unique_ptr<platform::cTexture> texel = platform::cTexture::blank(1, 1);
    drawEveryChunkKind(*texel);
}

platform::GpuWork cGraphics::getGpuWork() const
{
    if (!m_device)
        return {};
    platform::GpuWork work = m_device->work();
    work.presents = m_presenter->presents();
    work.presentCopies = m_presenter->copies();
    return work;
}

void cGraphics::beginFrame()
{
    if (!m_device)
        return;
    if (m_redraw.held()) {
        // Nothing to present, but the device may have gone away all the same.
        if (queryDeviceState() != platform::DeviceState::ok) {
            if (queryDeviceState() == platform::DeviceState::lost)
                return;
            resetDevice();
        }
        m_redraw.releaseHeld();
        m_spans.present = 0;
        const int64_t holdStart = steadyNanoseconds();
        if (m_heldToDisplay && m_redraw.heldOffScreen())
            m_frameLimiter.frameOffScreen();
        else if (m_heldToDisplay)
            m_frameLimiter.frameSkipped();
        m_spans.held = steadyNanoseconds() - holdStart;
    } else if (!m_presented && !isOnScreen()) {
        // Drawn, and then the window left the screen: not presented (the swap would wait on
        // the desktop's pace for windows it does not show), drawn again once it is back.
        m_presented = true;
        m_redraw.drawNextWhole();
        m_spans.present = 0;
        const int64_t holdStart = steadyNanoseconds();
        if (m_heldToDisplay)
            m_frameLimiter.frameOffScreen();
        m_spans.held = steadyNanoseconds() - holdStart;
    } else if (!m_presented) {
        const int64_t presentStart = steadyNanoseconds();
        const platform::DeviceState shown =
            m_presenter->present(m_showBoxes ? m_redraw.lastPlan().boxes() : std::span<const platform::PixelBox>{});
        m_spans.present = steadyNanoseconds() - presentStart;
        m_spans.held = 0;
        if (shown != platform::DeviceState::ok) {
            // One look per frame instead of waiting: the loop keeps running
            // (and the window answering) while the device is away.
            if (queryDeviceState() == platform::DeviceState::lost)
                return;
            resetDevice();
        }
        m_presented = true;
        noteShown();
        const int64_t holdStart = steadyNanoseconds();
        if (m_heldToDisplay)
            m_frameLimiter.frameShown();
        m_spans.held = steadyNanoseconds() - holdStart;
    }
    if (m_resetRequested)
        resetDevice();
    else if (m_capacityPending)
        setSpriteCapacity(m_spriteCapacity);
    if (!m_vertexBuffer || !m_indexBuffer)
        return;

    if (!openFrameBuffers())
        return;
    m_openChunk = cDrawChunk{};
    m_inFrame = true;
}

void cGraphics::noteShown()
{
    m_lastShown = platform::milliseconds();
}

void cGraphics::endFrame()
{
    if (!m_inFrame)
        return;
    if (m_openChunk.primitiveCount || m_openChunk.model || m_openChunk.draw)
        m_chunks.push_back(m_openChunk);
    m_triangles = 0;
    for (const cDrawChunk& chunk : m_chunks)
        if (!chunk.draw && !chunk.model)
            m_triangles += chunk.primitiveCount;
    m_chunksDrawn = static_cast<uint32_t>(m_chunks.size());
    composeStatistics();
    // Compared while the written bytes are at hand; sent all the same, so that a
    // read of the picture can still have the frame drawn.
    // Buffers about to shrink lose what a held frame would still need: such a frame is drawn.
    const bool shrink = noteFrameUse();
    // A window off the screen (minimised, unmapped) shows nothing: its frames are held
    // undrawn, and the first one back on the screen is drawn whatever it shows.
    const bool offScreen = !shrink && !isOnScreen();
    const cRedraw::cRecords records{m_chunks, m_vertexWrite, m_vertexCursor, m_indexWrite, m_indexCursor};
    const uint64_t windowLosses = m_window ? m_window->pictureLosses() : 0;
    if (!offScreen)
        m_redraw.findChanges(records, describeOverlays(), windowLosses, m_width, m_height);
    if (shrink && m_redraw.unchanged())
        m_redraw.changeWhole();
    const bool still = offScreen || m_redraw.unchanged();
    if (!still)
        m_redraw.keep(records, windowLosses);
    // A still frame in a picture that persists is drawn only if asked again: GL gets its records then.
    if (still && !offScreen && m_device->picturePersists())
        holdFrameBuffersUnsent();
    else
        unlockFrameBuffers();
    m_inFrame = false;
    if (still) {
        // The same records as the frame drawn last: a picture that persists shows it already.
        m_redraw.hold(offScreen, !offScreen && m_device->picturePersists());
        m_spans.draw = 0;
    } else {
        const int64_t drawStart = steadyNanoseconds();
        drawFrame();
        m_spans.draw = steadyNanoseconds() - drawStart;
        m_presented = false;
        if (shrink)
            shrinkFrameBuffers();
    }
    m_vertexCursor = 0;
    m_indexCursor = 0;
}

void cGraphics::drawFrame()
{
    if (m_fadeDirty)
        rebuildFadeQuad();
    platform::cDevice& device = *m_device;
    // Depth serves only masks, models and callbacks: a frame without them leaves it alone.
    const bool usesDepth = std::any_of(m_chunks.begin(), m_chunks.end(), [](const cDrawChunk& chunk) {
        return (chunk.flags & (spriteWriteToStencil | spriteUseStencil)) || chunk.model || chunk.preDraw || chunk.draw;
    });
    const uint32_t clearFlags = platform::clearTarget | (usesDepth ? platform::clearDepth : 0u);
    // The boxes' index lists go after the frame's own indices, where the buffer can be written.
    const uint32_t indexCapacity = m_indexBuffer && !m_indexBuffer->isLocked() ? m_indexCapacity : m_indexCursor;
    device.beginScene();
    carryOut(m_redraw.planFrame({clearFlags, m_clearColor, m_clearDepth}, device.picturePersists(), m_indexCursor,
                                indexCapacity, recordsAtHand()));
    device.endScene();
    ++m_framesDrawn;
}

void cGraphics::carryOut(const cFramePlan& plan)
{
    platform::cDevice& device = *m_device;
    if (plan.whole) {
        device.clear(plan.clear.flags, plan.clear.color, plan.clear.depth);
        drawRecords(plan);
        keepRecordsPicture(plan.clear);
        finishUnderOverlays();
        return;
    }
    if (plan.overlaysWhole && !m_pictureBare)
        device.restorePicture();
    for (const platform::PixelBox& box : plan.boxes()) {
        device.clearBox(box, plan.clear.flags, plan.clear.color, plan.clear.depth);
        m_presenter->drewBox(box);
    }
    if (!plan.indexLists.empty()) {
        const std::span<uint16_t> lists = m_indexBuffer->lock(plan.indexListsFrom, plan.indexLists.size());
        std::copy_n(plan.indexLists.begin(), std::min(lists.size(), plan.indexLists.size()), lists.begin());
        m_indexBuffer->unlock(lists.size());
    }
    if (!plan.boxes().empty()) {
        // Chunk by chunk, each in every box it reaches: a chunk's states are set once a frame.
        drawRecords(plan);
        if (!plan.overlaysWhole)
            for (const platform::PixelBox& box : plan.boxes()) {
                device.setScissor(box.left, box.top, box.width, box.height);
                drawOverlays();
            }
    }
    device.setScissor(0, 0, 0, 0);
    if (plan.overlaysWhole) {
        keepRecordsPicture(plan.clear);
        finishUnderOverlays();
        return;
    }
    // The records changed in the boxes only: a picture of them kept before no longer holds them.
    device.forgetKeptPicture();
    m_pictureBare = !overlaysShown();
}

void cGraphics::keepRecordsPicture(const cFramePlan::cClear& clear)
{
    platform::cDevice& device = *m_device;
    // Kept only while a fade is over the records, and only their colour: no frame with depth in it.
    if (m_fade < 255.0f && !(clear.flags & platform::clearDepth) && device.keepPicture())
        return;
    device.forgetKeptPicture();
}

void cGraphics::finishUnderOverlays()
{
    drawOverlays();
    m_pictureBare = !overlaysShown();
    m_presenter->drewWhole();
}

bool cGraphics::overlaysShown() const
{
    return (m_fade < 255.0f && m_fadeBuffer) || (m_font && (!m_statisticsText.empty() || !m_developerMark.empty()));
}

bool cGraphics::recordsAtHand() const
{
    return m_pictureBare || (m_device && m_device->hasKeptPicture());
}

std::span<const cRedraw::cOverlayLook> cGraphics::describeOverlays()
{
    // Drawn over the records, first to last (drawOverlays): the fade over the whole picture, the
    // statistics from the top-left corner, the developer mark at the bottom-left.
    const auto bytes = [](const auto& value) { return std::as_bytes(std::span(&value, 1)); };
    const auto textBytes = [](const std::wstring& text) { return std::as_bytes(std::span(text)); };
    m_overlayLooks[0] = {bytes(m_fade), {}, true};
    m_overlayLooks[1] = {textBytes(m_statisticsText), statisticsBox(m_statisticsText), false};
    m_overlayLooks[2] = {textBytes(m_developerMark), developerMarkBox(), false};
    return m_overlayLooks;
}

void cGraphics::drawOverlays()
{
    drawFade();
    drawStatistics();
    drawDeveloperMark();
}

void cGraphics::drawFade()
{
    if (m_fade >= 255.0f || !m_fadeBuffer)
        return;
    platform::cDevice& device = *m_device;
    // The last chunk's states must not reach the fade: an opaque or masked
    // chunk would otherwise turn it black or hide it.
    device.applyStateBlock(m_standardStates);
    device.setDepthTest(false);
    device.setDepthWrite(false);
    device.setTexture(0, nullptr);
    device.setTexture(1, nullptr);
    device.setBlendFactors(platform::BlendFactor::srcAlpha, platform::BlendFactor::invSrcAlpha);
    device.setVertexFormat(platform::vfPositionColor);
    device.setStreamSource(m_fadeBuffer.get(), sizeof(cFadeVertex));
    device.setIndices(nullptr, 0); // the stand-in offsets every draw by the base vertex
    device.drawPrimitive(platform::PrimitiveType::triangleStrip, 0, 2);
}

bool cGraphics::isOnScreen() const
{
    return !m_window || m_window->isOnScreen();
}

void cGraphics::redrawLastFrameWhole()
{
    if (!m_device || m_inFrame)
        return;
    sendUnsentFrameBuffers();
    m_redraw.changeWhole();
    drawFrame();
    m_redraw.pictureHoldsLast();
}

void cGraphics::drawHeldFrame()
{
    if (!m_device || !m_redraw.heldToDraw())
        return;
    sendUnsentFrameBuffers();
    m_redraw.changeWhole();
    drawFrame();
    m_redraw.pictureHoldsLast();
}

void cGraphics::configureFrameLimiter()
{
    uint32_t rate = m_fullscreen ? m_refreshRate : 0;
    if (rate == 0)
        rate = platform::currentDisplayMode().refreshRate;
    m_frameLimiter.configure(m_presentParams.vsync, m_device && m_device->hasVerticalSync(), rate,
                             unlimitedFramesRequested());
}

void cGraphics::composeStatistics()
{
    if (!m_showFps && !m_showCursorPos && !m_showTriangles && m_customInfo.str().empty()) {
        m_statisticsText.clear();
        return;
    }
    std::wostringstream text;
    if (m_showFps) {
        const cTimer* timer = getTimer();
        text << L"FPS: " << (timer ? timer->getFramesPerSecond() : 0.0f) << L"\n";
    }
    if (m_showCursorPos) {
        const cPoint& cursor = m_statisticsCursor;
        text << L"X: " << cursor.x << L"\n" << L"Y: " << cursor.y << L"\n";
    }
    if (m_showTriangles)
        text << L"Triangles: " << m_triangles << L"\n" << L"Chunks: " << m_chunksDrawn << L"\n";
    if (m_showFps || m_showTriangles)
        text << L"\n";
    text << m_customInfo.str();
    m_customInfo.str().clear();
    m_statisticsText = text.str();
}

void cGraphics::drawStatistics()
{
    if (m_font && !m_statisticsText.empty())
        m_font->drawText(*m_device, m_statisticsText, 0, 0, int(m_width), int(m_height), m_textColor);
}

void cGraphics::drawDeveloperMark()
{
    if (!m_font || m_developerMark.empty())
        return;
    // Yellow on a dark shadow reads on any picture, a black fade included.
    constexpr int margin = 4;
    const int width = static_cast<int>(m_width), height = static_cast<int>(m_height);
    const int top = height - static_cast<int>(m_font->lineHeight()) - margin;
    m_font->drawText(*m_device, m_developerMark, margin + 1, top + 1, width, height, 0xFF000000u);
    m_font->drawText(*m_device, m_developerMark, margin, top, width, height, 0xFFFFE040u);
}

cFloatBox cGraphics::statisticsBox(const std::wstring& text) const
{
    // Drawn from the top-left corner, a line of the font's height for each line of the text.
    const float lines = float(std::count(text.begin(), text.end(), L'\n') + 1);
    const float lineHeight = m_font ? float(m_font->lineHeight()) : 0.0f;
    cFloatBox box;
    if (!text.empty()) {
        box.add(0.0f, 0.0f);
        box.add(float(m_width), (lines + 1) * lineHeight);
    }
    return box;
}

cFloatBox cGraphics::developerMarkBox() const
{
    // The mark's line and its shadow at the bottom-left, with room to spare.
    const float lineHeight = m_font ? float(m_font->lineHeight()) : 0.0f;
    cFloatBox box;
    box.add(0.0f, float(m_height) - 2 * lineHeight - 8.0f);
    box.add(float(m_width), float(m_height));
    return box;
}

void cGraphics::resetDevice()
{
    // Stays set when a step below throws, so the next frame tries again.
    m_resetRequested = true;
    m_fadeBuffer.reset();
    releaseFrameBuffers();
    releaseSystemFont();

    readParams();
    cResourceManager* resources = getResourceManager();
    if (resources)
        resources->releaseAllDeviceObjects();
    m_presentParams = preparePresentParams();
    if (!resetPlatformDevice(m_presentParams)) {
        if (!m_fullscreen)
            throwDirectXError("Reset(...)", "The display cannot take the mode " + std::to_string(m_width) + " x " +
                                                std::to_string(m_height) + " in a window.");
        keepToWindow();
    }

    configureFrameLimiter();
    setupStandardStates();
    createSystemFont();
    if (resources)
        resources->restoreAllDeviceObjects();
    setSpriteCapacity(m_spriteCapacity);
    createFadeBuffer();

    m_resetRequested = false;
    m_fadeDirty = true;
    m_redraw.drawNextWhole();
}

void cGraphics::keepToWindow()
{
    // A start or a switch never ends on full screen: the game shows in a window, and keeps that.
    const std::string why = m_window ? m_window->fullscreenRefusal() : std::string();
    gameLog("Full screen cannot be set up" + (why.empty() ? std::string() : " (" + why + ")") +
            ": the game shows in a window.");
    m_fullscreen = false;
    writeParams();
    m_presentParams = preparePresentParams();
    if (!resetPlatformDevice(m_presentParams))
        throwDirectXError("Reset(...)", "The display cannot take the mode " + std::to_string(m_width) + " x " +
                                            std::to_string(m_height) + " in a window.");
}

void cGraphics::createFadeBuffer()
{
    m_fadeBuffer = std::make_unique<platform::cVertexBuffer>(4 * sizeof(cFadeVertex));
}

void cGraphics::rebuildFadeQuad()
{
    if (!m_fadeBuffer)
        return;
    const uint32_t alpha = static_cast<uint32_t>(255.0f - m_fade);
    const uint32_t color = alpha << 24;
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    const cFadeVertex quad[4] = {{0, 0, 0, color}, {w, 0, 0, color}, {0, h, 0, color}, {w, h, 0, color}};
    if (const auto bytes = m_fadeBuffer->lock(); bytes.size() >= sizeof quad)
        std::memcpy(bytes.data(), quad, sizeof quad);
    m_fadeBuffer->unlock();
    m_fadeDirty = false;
}

void cGraphics::createSystemFont()
{
    if (m_font)
        return;
    try {
        m_font = std::make_unique<platform::cOverlayFont>(16, true);
    } catch (const platform::cGpuError& error) {
        // The overlay is a developer's aid: the game runs without it.
        gameLog(cNarrowString(std::string("  no system font: ") + error.what()));
    }
}

void cGraphics::releaseSystemFont()
{
    m_font.reset();
}

void cGraphics::addCustomInfo(const cWideString& text)
{
    if (!m_showCustomInfo)
        return;
    m_customInfo.str() += text.str();
    m_customInfo.str() += cWideString("\n").str();
}

void cGraphics::screenToClient(int32_t& x, int32_t& y) const
{
    int cx = x, cy = y;
    // Thrown narrow: a wide text would reach only the top level's catch-all.
    if (!m_window || !m_window->screenToClient(cx, cy))
        throw "GetWindowInfo operation failure.";
    x = cx;
    y = cy;
}

void cGraphics::windowToClient(int32_t& x, int32_t& y) const
{
    if (!m_window)
        return;
    int cx = x, cy = y;
    m_window->windowToPicture(cx, cy);
    x = cx;
    y = cy;
}

void cGraphics::setWireframe(bool on)
{
    if (m_device)
        m_device->setFillMode(on ? platform::FillMode::wireframe : platform::FillMode::solid);
    m_redraw.setLines(on);
    m_redraw.drawNextWhole();
}

void cGraphics::setFade(float value)
{
    m_fade = std::clamp(value, 0.0f, 255.0f);
    m_fadeDirty = true;
}

void cGraphics::createTextureFromMemory(const void* data, size_t size, std::unique_ptr<platform::cTexture>& texture,
                                        uint32_t, platform::ImageInfo& info)
{
    // Textures live in GL, which keeps them across a reset: every pool is managed here.
    try {
        if (m_device)
            m_device->makeCurrent();
        texture = platform::cTexture::fromMemory(data, size, &info);
    } catch (const platform::cGpuError& error) {
        throwDirectXError("D3DXCreateTextureFromFileInMemoryEx(...)", error.what());
    }
}

void cGraphics::createTextureFromImage(const platform::Image& image, std::unique_ptr<platform::cTexture>& texture)
{
    try {
        if (m_device)
            m_device->makeCurrent();
        texture = platform::cTexture::fromImage(image);
    } catch (const platform::cGpuError& error) {
        throwDirectXError("D3DXCreateTextureFromFileInMemoryEx(...)", error.what());
    }
}
