#include "engine/graphics/cGraphics.h"

#include "engine/graphics/cGraphicsServices.h"
#include "engine/graphics/directXError.h"
#include "engine/log/gameLog.h"
#include "engine/resources/cResourceManager.h"
#include "platform/clock/clock.h"
#include "platform/gpu/cDevice.h"
#include "platform/gpu/cOverlayFont.h"
#include "platform/gpu/cTexture.h"
#include "platform/gpu/cVertexBuffer.h"
#include "platform/present/cPresenter.h"
#include "platform/window/cWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <utility>

// A frame's boxes all fit the presenter's list of what the window does not show yet: past it
// every present would lay the whole picture.
static_assert(cChangedBoxes::maxBoxes <= platform::cUnshownBoxes::maxBoxes);

namespace {

// The picture's clear: opaque black, and the depth of z = -2752 between the planes.
constexpr platform::Color clearColor = 0xFF000000u;
constexpr float clearDepth = 0.62824595f;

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

// The statistics' and the developer mark's font; the overlay is a developer's aid, and the game
// runs without it.
std::unique_ptr<platform::cOverlayFont> makeOverlayFont()
{
    try {
        return std::make_unique<platform::cOverlayFont>(16, true);
    } catch (const platform::cGpuError& error) {
        gameLog(cNarrowString(std::string("  no system font: ") + error.what()));
        return nullptr;
    }
}

// The chunks use depth (masks and models): no picture of them is kept or drawn in parts.
bool usesDepth(std::span<const cDrawChunk> chunks)
{
    return std::any_of(chunks.begin(), chunks.end(), [](const cDrawChunk& chunk) {
        return (chunk.flags & (spriteWriteToStencil | spriteUseStencil)) || chunk.model;
    });
}

// Paced by the display's rate in full screen, else the desktop's.
void configureFrameLimiter(cFrameLimiter& limiter, const cDisplay& display, const platform::PresentParams& params,
                           bool verticalSync)
{
    uint32_t rate = display.fullscreen() ? display.refreshRate() : 0;
    if (rate == 0)
        rate = platform::currentDisplayMode().refreshRate;
    limiter.configure(params.vsync, verticalSync, rate, unlimitedFramesRequested());
}

[[noreturn]] void refuseWindowMode(const cDisplay& display)
{
    throwDirectXError("Changing the display mode", "The display cannot take the mode " +
                                                       std::to_string(display.width()) + " x " +
                                                       std::to_string(display.height()) + " in a window.");
}

} // namespace

cGraphics* getGraphics()
{
    return cSingleton<cGraphics>::instance();
}

cGraphics::cGraphics(platform::cWindow* window)
    : m_modelServices(std::make_unique<cGraphicsServices>(*this)),
      m_display(window),
      m_overlays(m_display.statistics())
{
    gameLog("  init Direct3D");
    if (window && (!window->hasGl() || !platform::gpuAvailable()))
        throw "Can't start OpenGL on this display.";
    gameLog("  enum display modes");
    m_display.enumModes(platform::BackBufferFormat::r5g6b5, 0);
    m_display.enumModes(platform::BackBufferFormat::x8r8g8b8, 1);
    gameLog("  read graphics parameters");
    m_display.readParams();
    gameLog("  prepare Direct3D presentation parameters");
    m_presentParams = m_display.preparePresentParams();
    // Without a window (tools, tests of other managers) the manager only keeps
    // the display settings: no device, and frames draw nothing.
    if (!window)
        return;

    gameLog("  create device");
    try {
        m_device = std::make_unique<platform::cDevice>(*window, m_presentParams);
    } catch (const platform::cGpuError& error) {
        throwDirectXError("Creating the OpenGL context", error.what());
    }
    if (m_display.fullscreen() && !window->isFullscreen() &&
        !resetPlatformDevice(m_presentParams = m_display.keepToWindow()))
        refuseWindowMode(m_display);
    m_presenter = std::make_unique<platform::cPresenter>(*window, *m_device);
    configureFrameLimiter(m_frameLimiter, m_display, m_presentParams, m_device && m_device->hasVerticalSync());
    gameLog("  prepare buffers");
    setSpriteCapacity(m_display.spriteCapacity());
    gameLog("  init common material");
    gameLog("  setup standard render states");
    m_drawer.setupStandardStates(*m_device, getWidth(), getHeight());
    gameLog("  prepare fade sprite");
    m_overlays.fade().createBuffer();
    m_font = makeOverlayFont();
    m_redraw.setWholeFrames(wholeFramesRequested());
}

cGraphics::~cGraphics()
{
    gameLog("  release fade sprite");
    m_overlays.fade().releaseBuffer();
    gameLog("  release buffers");
    m_batch.release();
    gameLog("  release system font");
    m_font.reset();
    gameLog("  release device");
    m_presenter.reset();
    m_device.reset();
    gameLog("  release Direct3D");
    gameLog("  save graphics parameters");
    m_display.writeParams();
}

platform::DeviceState cGraphics::queryDeviceState() const
{
    return m_device->testCooperativeLevel();
}

bool cGraphics::resetPlatformDevice(const platform::PresentParams& params)
{
    return m_device->reset(params);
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
    } else if (!m_presented && !m_display.isOnScreen()) {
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
        if (!presentDrawn())
            return;
    } else {
        // Shown already, at the end of the frame that drew it.
        m_spans.present = 0;
        m_spans.held = 0;
    }
    if (m_resetRequested)
        resetDevice();
    else if (m_capacityPending)
        setSpriteCapacity(m_display.spriteCapacity());
    if (m_batch.ready() && m_batch.open())
        m_inFrame = true;
}

bool cGraphics::presentDrawn()
{
    const int64_t presentStart = steadyNanoseconds();
    const platform::DeviceState shown =
        m_presenter->present(m_showBoxes ? m_redraw.lastPlan().boxes() : std::span<const platform::PixelBox>{});
    m_spans.present = steadyNanoseconds() - presentStart;
    m_spans.held = 0;
    if (shown != platform::DeviceState::ok) {
        // One look per frame instead of waiting: the loop keeps running
        // (and the window answering) while the device is away.
        if (queryDeviceState() == platform::DeviceState::lost)
            return false;
        resetDevice();
    }
    m_presented = true;
    noteShown();
    const int64_t holdStart = steadyNanoseconds();
    if (m_heldToDisplay)
        m_frameLimiter.frameShown();
    m_spans.held = steadyNanoseconds() - holdStart;
    return true;
}

void cGraphics::presentNow()
{
    if (m_device && !m_inFrame && !m_presented && m_display.isOnScreen())
        presentDrawn();
}

void cGraphics::noteShown()
{
    m_lastShown = platform::milliseconds();
}

void cGraphics::drawItem(const cDrawRecord& record)
{
    if (m_inFrame)
        m_batch.add(record);
}

void cGraphics::endFrame()
{
    if (!m_inFrame)
        return;
    m_batch.close();
    m_triangles = m_batch.triangles();
    m_chunksDrawn = static_cast<uint32_t>(m_batch.chunks().size());
    m_overlays.statistics().compose(m_triangles, m_chunksDrawn);
    // Compared while the written bytes are at hand; sent all the same, so that a
    // read of the picture can still have the frame drawn.
    // Buffers about to shrink lose what a held frame would still need: such a frame is drawn.
    const bool shrink = m_batch.noteUse();
    // A window off the screen (minimised, unmapped) shows nothing: its frames are held
    // undrawn, and the first one back on the screen is drawn whatever it shows.
    const bool offScreen = !shrink && !m_display.isOnScreen();
    const cRedraw::cRecords records = m_batch.records();
    const uint64_t windowLosses = getWindow() ? getWindow()->pictureLosses() : 0;
    if (!offScreen)
        m_redraw.findChanges(records, m_overlays.looks(canvas()), windowLosses, getWidth(), getHeight());
    if (shrink && m_redraw.unchanged())
        m_redraw.changeWhole();
    const bool still = !m_redraw.drawsFrame(offScreen);
    if (!still)
        m_redraw.keep(records, windowLosses);
    // A still frame in a picture that persists is drawn only if asked again: GL gets its records then.
    if (still && !offScreen && m_device->picture().persists())
        m_batch.holdUnsent();
    else
        m_batch.unlock();
    m_inFrame = false;
    if (still) {
        // The same records as the frame drawn last: a picture that persists shows it already.
        m_redraw.hold(offScreen, !offScreen && m_device->picture().persists());
        m_spans.draw = 0;
    } else {
        const int64_t drawStart = steadyNanoseconds();
        // A part of a picture is not shown: the window keeps what it shows until the last.
        if (drawFrame())
            m_presented = false;
        ++m_framesDrawn;
        m_spans.draw = steadyNanoseconds() - drawStart;
        if (shrink)
            m_batch.shrink();
    }
    m_batch.rewind();
}

bool cGraphics::drawFrame()
{
    platform::cDevice& device = *m_device;
    // Depth serves only masks and models: a frame without them leaves it alone.
    const uint32_t clearFlags = platform::clearTarget | (usesDepth(m_batch.chunks()) ? platform::clearDepth : 0u);
    device.beginScene();
    // The boxes' index lists go after the frame's own indices, where the buffer can be written.
    const cFramePlan& plan = m_redraw.planFrame({{clearFlags, clearColor, clearDepth},
                                                 device.picture().persists(),
                                                 m_pictureBare,
                                                 device.picture().hasKept(),
                                                 getFade() < 255.0f},
                                                m_batch.indexCount(), m_batch.writableIndexCapacity());
    carryOut(plan);
    device.endScene();
    return plan.shown;
}

void cGraphics::carryOut(const cFramePlan& plan)
{
    platform::cDevice& device = *m_device;
    const cFramePlan::cClear& clear = plan.clear;
    if (plan.whole || plan.part) {
        if (plan.clears)
            device.clear(clear.flags, clear.color, clear.depth);
        m_drawer.draw(device, m_batch, plan);
        if (!plan.shown)
            return;
    } else {
        if (plan.restoreKept)
            device.picture().restore();
        for (const platform::PixelBox& box : plan.boxes()) {
            device.clearBox(box, clear.flags, clear.color, clear.depth);
            m_presenter->drewBox(box);
        }
        if (!plan.indexLists.empty()) {
            platform::cIndexBuffer& indices = *m_batch.indexBuffer();
            const std::span<uint16_t> lists = indices.lock(plan.indexListsFrom, plan.indexLists.size());
            std::copy_n(plan.indexLists.begin(), std::min(lists.size(), plan.indexLists.size()), lists.begin());
            indices.unlock(lists.size());
        }
        if (!plan.boxes().empty()) {
            // Chunk by chunk, each in every box it reaches: a chunk's states are set once a frame.
            m_drawer.draw(device, m_batch, plan);
            if (!plan.overlaysWhole)
                for (const platform::PixelBox& box : plan.boxes()) {
                    device.setScissor(box.left, box.top, box.width, box.height);
                    m_overlays.draw(canvas());
                }
        }
        device.setScissor(0, 0, 0, 0);
    }
    if (!(plan.keep && device.picture().keep()))
        device.picture().forgetKept();
    if (!plan.whole && !plan.part && !plan.overlaysWhole) {
        m_pictureBare = !m_overlays.shown(canvas());
        return;
    }
    // The layers over the records, drawn over all of the picture.
    m_overlays.draw(canvas());
    m_pictureBare = !m_overlays.shown(canvas());
    m_presenter->drewWhole();
}

void cGraphics::prepareFade()
{
    if (m_device && !m_inFrame && getFade() < 255.0f)
        m_device->picture().prepareKeep();
}

cOverlayCanvas cGraphics::canvas() const
{
    return {*m_device, m_font.get(), getWidth(), getHeight(), m_drawer.standardStates()};
}

void cGraphics::readPicture(uint32_t x, uint32_t y, uint32_t width, uint32_t height, std::vector<uint32_t>& out)
{
    out.clear();
    if (!m_device)
        return;
    if (!m_inFrame) {
        const bool held = m_redraw.heldToDraw();
        if (held || m_redraw.partsToFinish()) {
            m_batch.sendUnsent();
            if (held)
                m_redraw.changeWhole();
            while (!drawFrame()) {}
            m_redraw.pictureHoldsLast();
            // A held frame drawn counts as one; the parts left belong to a frame counted already,
            // whose picture, complete now, the window is given at the next frame's start.
            if (held)
                ++m_framesDrawn;
            else
                m_presented = false;
        }
    }
    m_device->readPixels(x, y, width, height, out);
}

std::vector<uint32_t> cGraphics::readPicture(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    std::vector<uint32_t> out;
    readPicture(x, y, width, height, out);
    return out;
}

bool cGraphics::readBesideWhole(std::vector<uint32_t>& drawn, std::vector<uint32_t>& whole)
{
    if (!m_device || m_inFrame || !m_device->picture().persists() || m_redraw.betweenParts() || m_redraw.heldToDraw())
        return false;
    platform::cDevice& device = *m_device;
    device.readPixels(0, 0, getWidth(), getHeight(), drawn);
    device.picture().holdAside();
    // The last frame's records, sent to GL if that frame was held, drawn whole as a whole frame
    // draws them; nothing the frames keep (the plan, the kept copy, the window's boxes) is touched.
    m_batch.sendUnsent();
    device.beginScene();
    device.clear(platform::clearTarget | (usesDepth(m_batch.chunks()) ? platform::clearDepth : 0u), clearColor,
                 clearDepth);
    m_drawer.draw(device, m_batch, cFramePlan{});
    m_overlays.draw(canvas());
    device.endScene();
    device.readPixels(0, 0, getWidth(), getHeight(), whole);
    device.picture().layBack();
    return true;
}

void cGraphics::resetDevice()
{
    // Stays set when a step below throws, so the next frame tries again.
    m_resetRequested = true;
    m_overlays.fade().releaseBuffer();
    m_batch.release();
    m_font.reset();

    m_display.readParams();
    cResourceManager* resources = getResourceManager();
    if (resources)
        resources->releaseAllDeviceObjects();
    m_presentParams = m_display.preparePresentParams();
    if (!resetPlatformDevice(m_presentParams)) {
        if (!m_display.fullscreen() || !resetPlatformDevice(m_presentParams = m_display.keepToWindow()))
            refuseWindowMode(m_display);
    }

    configureFrameLimiter(m_frameLimiter, m_display, m_presentParams, m_device && m_device->hasVerticalSync());
    m_drawer.setupStandardStates(*m_device, getWidth(), getHeight());
    m_font = makeOverlayFont();
    if (resources)
        resources->restoreAllDeviceObjects();
    setSpriteCapacity(m_display.spriteCapacity());
    m_overlays.fade().createBuffer();

    m_resetRequested = false;
    m_redraw.drawNextWhole();
}

void cGraphics::setSpriteCapacity(uint32_t count)
{
    m_display.setSpriteCapacity(count);
    // The frame writes into the locked buffers: they are swapped once it has ended.
    m_capacityPending = m_inFrame;
    if (!m_inFrame)
        m_batch.reserve(count, m_device != nullptr);
}

void cGraphics::addCustomInfo(const cWideString& text)
{
    m_overlays.statistics().addCustomInfo(text.str());
}

void cGraphics::setWireframe(bool on)
{
    if (m_device)
        m_device->setFillMode(on ? platform::FillMode::wireframe : platform::FillMode::solid);
    m_redraw.setLines(on);
    m_redraw.drawNextWhole();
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

void cGraphics::prepareSpriteDrawing(const platform::cTexture& texture)
{
    if (!m_device || m_inFrame)
        return;
    // The kinds pictures are drawn with: plain, filtered and multiplied, each with and without
    // the cut at half alpha. Fully transparent, and the next frame drawn clears the picture.
    const uint32_t flagSets[] = {0u, spriteUseFiltering, spriteOverlay};
    const uint32_t modes[] = {0u, spriteHalfAlphaCutout};
    cDrawChunk kinds[std::size(flagSets) * std::size(modes)];
    for (size_t i = 0; i < std::size(kinds); ++i) {
        kinds[i].flags = flagSets[i / std::size(modes)] | modes[i % std::size(modes)];
    }
    if (!m_batch.writeQuads(kinds, texture))
        return;
    platform::cDevice& device = *m_device;
    device.beginScene();
    m_drawer.draw(device, m_batch, cFramePlan{});
    device.endScene();
    m_batch.clear();
    m_presenter->drewWhole();
    m_redraw.drawNextWhole();
}
