#pragma once
// The engine's one graphics manager, the frame's steps in order: the records (cRecordBatch),
// what changed and the plan (cRedraw), the device (cChunkDrawer, the overlays), the present at
// the next frame's start (platform::cPresenter); device loss and reset on the way.
#include "engine/base/cPoint.h"
#include "engine/base/cSingleton.h"
#include "engine/base/cString.h"
#include "engine/graphics/cChunkDrawer.h"
#include "engine/graphics/cDisplay.h"
#include "engine/graphics/cFrameLimiter.h"
#include "engine/graphics/cRecordBatch.h"
#include "engine/overlays/cOverlays.h"
#include "engine/redraw/cRedraw.h"
#include "platform/gpu/gpuTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class cWindow;
class cDevice;
class cPresenter;
class cOverlayFont;
} // namespace platform
class cModelServices;

class cGraphics : public cSingleton<cGraphics> {
public:
    // The window stays owned by the caller and must outlive the manager.
    // Device failures raise "OpenGL call failed\n..." as a narrow text.
    explicit cGraphics(platform::cWindow* window);
    ~cGraphics() override;

    // Presents the previous frame first, then opens the frame buffers.
    virtual void beginFrame();
    // Draws the collected chunks, the fade and the statistics; the present
    // follows at the next beginFrame (or at presentNow). A frame that would show exactly the
    // picture presented last, or that comes while the window is off the screen,
    // is neither drawn nor presented; its pacing stays. A read of the picture gets
    // such a frame drawn where the picture does not hold it already.
    virtual void endFrame();
    virtual platform::cDevice* getDevice() const { return m_device.get(); }
    // The picture as the frames so far leave it, ARGB words rows from the top (empty when the box
    // is not within it): a frame held undrawn is drawn first where the picture does not hold it.
    std::vector<uint32_t> readPicture(uint32_t x, uint32_t y, uint32_t width, uint32_t height);
    // The same into a caller's buffer, which keeps its memory from one read to the next.
    void readPicture(uint32_t x, uint32_t y, uint32_t width, uint32_t height, std::vector<uint32_t>& out);
    // Shows the device's picture on the window; null without a device.
    platform::cPresenter* getPresenter() const { return m_presenter.get(); }
    virtual uint32_t getHeight() const { return m_display.height(); }
    virtual uint32_t getWidth() const { return m_display.width(); }
    // True: the next beginFrame resets the device with the settings read again.
    virtual void requestReset(bool flag) { m_resetRequested = flag; }
    virtual bool isResetRequested() const { return m_resetRequested; }
    virtual uint32_t getSpriteCapacity() const { return m_display.spriteCapacity(); }
    virtual void setSpriteCapacity(uint32_t count);
    // Adds one record to the frame; nothing outside a frame.
    virtual void drawItem(const cDrawRecord& record);
    // Shown once, below the statistics, when "show_custom_info" is on.
    virtual void addCustomInfo(const cWideString& text);
    // The layers over the records: the fade, the statistics, the developer mark.
    cOverlays& getOverlays() { return m_overlays; }
    virtual void setWireframe(bool on);
    virtual float getFade() const { return m_overlays.fade().value(); }
    // Clamped to 0 (black) .. 255 (clear).
    virtual void setFade(float value) { m_overlays.fade().set(value); }
    // The next frame begins a fade over a picture drawn whole (a scene after its load): the copy
    // of the picture the fade keeps is given its memory now, not inside that frame's draw.
    void prepareFade();
    virtual bool isFullscreen() const { return m_display.fullscreen(); }
    virtual platform::cWindow* getWindow() const { return m_display.window(); }
    // The window, its settings and where its points lie in the picture.
    const cDisplay& getDisplay() const { return m_display; }

    // The frame's figures, as the statistics overlay shows them.
    uint32_t getTriangleCount() const { return m_triangles; }
    uint32_t getChunkCount() const { return m_chunksDrawn; }
    uint32_t getVertexCapacity() const { return m_batch.vertexCapacity(); }
    // Frames drawn into the picture since the start (a frame that showed
    // nothing new, or came while the window was off the screen, is not, unless
    // its picture was read and did not hold it).
    uint64_t getFramesDrawn() const { return m_framesDrawn; }
    // What changed from frame to frame, its figures and its switches (every frame whole:
    // OVENRUSH_WHOLE_FRAMES=1 at the start turns it on).
    cRedraw& getRedraw() { return m_redraw; }
    // For a check of frames drawn in boxes or parts, the whole picture twice, rows from the top: as
    // the frames left it, and with the last frame drawn whole over it; the picture is then laid
    // back as it was, so the frames after go on from it undisturbed. False, nothing read, between
    // the parts of a picture (no whole picture yet) or where the picture does not persist.
    bool readBesideWhole(std::vector<uint32_t>& drawn, std::vector<uint32_t>& whole);
    // The boxes each frame drew again, outlined over the picture on the window only.
    void toggleShowBoxes() { m_showBoxes = !m_showBoxes; }
    // Where the last frame's wall time went, in nanoseconds: showing the picture
    // before it, the hold to the display's rate, and sending its draws.
    struct cFrameSpans {
        int64_t present = 0;
        int64_t held = 0;
        int64_t draw = 0;
    };
    const cFrameSpans& getFrameSpans() const { return m_spans; }
    // When the window was last handed a new picture (the millisecond clock); none before the first.
    std::optional<uint32_t> getLastShown() const { return m_lastShown; }
    // A new picture went to the window now.
    void noteShown();
    // The picture drawn last and not yet shown goes to the window now, not at the next frame's
    // start: a load's step (the next step's frame may come tens of milliseconds later).
    void presentNow();
    // Off, frames run back to back, not held to the display's rate (a load's own frames: the
    // load is the wait, and a hold would only keep its picture still longer).
    void setHeldToDisplay(bool on) { m_heldToDisplay = on; }
    // What the driver has been asked to make; all zero without a device.
    platform::GpuWork getGpuWork() const;
    // One invisible pixel drawn with each kind of sprite chunk, in a frame never shown, so the
    // driver makes its programs ahead of the first sprites.
    void prepareSpriteDrawing(const platform::cTexture& texture);

protected:
    // The device's answer while it is lost (tests stand in a device that stays lost).
    virtual platform::DeviceState queryDeviceState() const;
    // False when the device cannot take the parameters.
    virtual bool resetPlatformDevice(const platform::PresentParams& params);

private:
    void resetDevice();
    // Shows the picture drawn last; false while the device is lost.
    bool presentDrawn();
    // The frame's plan, carried out; false while it leaves parts of a picture to draw (not shown).
    bool drawFrame();
    // Draws the plan into the picture, keeps the records' copy or lets it go as the plan says, and
    // tells the presenter where it drew.
    void carryOut(const cFramePlan& plan);
    cOverlayCanvas canvas() const;

    // The resources' way to this device (getModelServices()); first, so that
    // it outlives every device object the other members hold.
    std::unique_ptr<cModelServices> m_modelServices;
    cDisplay m_display;
    std::unique_ptr<platform::cDevice> m_device;
    std::unique_ptr<platform::cPresenter> m_presenter;
    bool m_resetRequested = false;
    platform::PresentParams m_presentParams;

    bool m_presented = true;
    bool m_inFrame = false;
    std::optional<uint32_t> m_lastShown;
    bool m_heldToDisplay = true;
    // The picture holds the last frame's records alone: no layer was drawn over them.
    bool m_pictureBare = false;

    cRecordBatch m_batch;
    // A new capacity waits for the frame that writes into the buffers to end.
    bool m_capacityPending = false;
    cRedraw m_redraw;
    cChunkDrawer m_drawer;
    std::unique_ptr<platform::cOverlayFont> m_font;
    cOverlays m_overlays;
    cFrameLimiter m_frameLimiter;
    cFrameSpans m_spans;
    uint32_t m_triangles = 0;
    uint32_t m_chunksDrawn = 0;
    uint64_t m_framesDrawn = 0;
    bool m_showBoxes = false;
};

cGraphics* getGraphics();
