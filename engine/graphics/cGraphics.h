#pragma once
// The engine's one graphics manager: the device on the game window, the
// "Graphics" settings, the frame (begin, batched drawing, end, present at the
// next begin), device loss and reset, the fade and the statistics overlay.
#include "engine/base/cFloatBox.h"
#include "engine/base/cPoint.h"
#include "engine/base/cSingleton.h"
#include "engine/base/cString.h"
#include "engine/graphics/cFrameLimiter.h"
#include "engine/graphics/cTexturePages.h"
#include "engine/models/cModelServices.h"
#include "engine/records/cDrawChunk.h"
#include "engine/redraw/cRedraw.h"
#include "platform/gpu/gpuTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class cWindow;
class cDevice;
class cPresenter;
class cVertexBuffer;
class cIndexBuffer;
class cOverlayFont;
} // namespace platform

// The settings section of the display and its full-screen key, spelled here only.
inline constexpr const wchar_t* kGraphicsSection = L"Graphics";
inline constexpr const wchar_t* kFullscreenKey = L"fullscreen";
// The full-screen setting when the key is missing: a window. Every reader of
// the setting starts from this.
inline constexpr bool kDefaultFullscreen = false;

class cGraphics : public cSingleton<cGraphics> {
public:
    // The window stays owned by the caller and must outlive the manager.
    // Device failures raise "Direct3D function call failed\n..." as a narrow text.
    explicit cGraphics(platform::cWindow* window);
    ~cGraphics() override;

    // Presents the previous frame first, then opens the frame buffers.
    virtual void beginFrame();
    // Draws the collected chunks, the fade and the statistics; the present
    // follows at the next beginFrame. A frame that would show exactly the
    // picture presented last, or that comes while the window is off the screen,
    // is neither drawn nor presented; its pacing stays. A read of the picture gets
    // such a frame drawn where the picture does not hold it already.
    virtual void endFrame();
    virtual platform::cDevice* getDevice() const { return m_device.get(); }
    // Shows the device's picture on the window; null without a device.
    platform::cPresenter* getPresenter() const { return m_presenter.get(); }
    virtual uint32_t getHeight() const { return m_height; }
    virtual uint32_t getWidth() const { return m_width; }
    // True: the next beginFrame resets the device with the settings read again.
    virtual void requestReset(bool flag) { m_resetRequested = flag; }
    virtual bool isResetRequested() const { return m_resetRequested; }
    virtual uint32_t getSpriteCapacity() const { return m_spriteCapacity; }
    virtual void setSpriteCapacity(uint32_t count);
    // Adds one record to the frame; nothing outside a frame.
    virtual void drawItem(const cDrawRecord& record);
    // Shown once, below the statistics, when "show_custom_info" is on.
    virtual void addCustomInfo(const cWideString& text);
    // The developer switches that are on, named in the bottom-left corner over
    // everything, the fade included; empty: no mark.
    void setDeveloperMark(const std::wstring& text) { m_developerMark = text; }
    const std::wstring& getDeveloperMark() const { return m_developerMark; }
    // Desktop coordinates in, client coordinates of the game window out.
    // Throws "GetWindowInfo operation failure." when the window has no place.
    virtual void screenToClient(int32_t& x, int32_t& y) const;
    // A point of the game window (as the pointer is reported) to the picture's pixels: full
    // screen shows the picture scaled and letterboxed. Unchanged without a window.
    virtual void windowToClient(int32_t& x, int32_t& y) const;
    virtual void setWireframe(bool on);
    virtual float getFade() const { return m_fade; }
    // Clamped to 0 (black) .. 255 (clear).
    virtual void setFade(float value);
    // Always false: nothing sets the flag it reports.
    virtual bool getAuxFlag() const { return false; }
    virtual bool isFullscreen() const { return m_fullscreen; }
    virtual platform::cWindow* getWindow() const { return m_window; }

    // What the resources reach through getModelServices() while this manager is up.
    // Device failures raise "Direct3D function call failed\n..." texts.
    void createVertexShader(const void* tokens, size_t size, uint32_t& handle);
    void deleteVertexShader(uint32_t handle);
    void createTextureFromMemory(const void* data, size_t size, std::unique_ptr<platform::cTexture>& texture,
                                 uint32_t pool, platform::ImageInfo& info);
    void createTextureFromImage(const platform::Image& image, std::unique_ptr<platform::cTexture>& texture);

    void setTexturePacking(bool on) { m_packTextures = on; }
    // The pages pictures go into while packing is on; null while it is off.
    cTexturePages* getTexturePages() { return m_packTextures && m_device ? m_pages.get() : nullptr; }
    void prepareSpriteDrawing();

    void readParams();
    void writeParams();

    // Where the pointer is, for the statistics overlay: the frame loop tells it.
    void setStatisticsCursor(const cPoint& at) { m_statisticsCursor = at; }
    // The frame's figures, as the statistics overlay shows them.
    uint32_t getTriangleCount() const { return m_triangles; }
    uint32_t getChunkCount() const { return m_chunksDrawn; }
    uint32_t getVertexCapacity() const { return m_vertexCapacity; }
    // Frames drawn into the picture since the start (a frame that showed
    // nothing new, or came while the window was off the screen, is not, unless
    // its picture was read and did not hold it).
    uint64_t getFramesDrawn() const { return m_framesDrawn; }
    // Drawn frames that drew again only the boxes where they changed.
    uint64_t getFramesInBoxes() const { return m_redraw.framesInBoxes(); }
    uint64_t getPixelsInBoxes() const { return m_redraw.pixelsInBoxes(); }
    // The triangles those frames drew in their boxes, a triangle once for each box it was drawn in.
    uint64_t getTrianglesInBoxes() const { return m_redraw.trianglesInBoxes(); }
    // Draws the last frame again whole into the picture, to check one drawn in boxes against it.
    void redrawLastFrameWhole();
    // Every frame drawn whole (OVENRUSH_WHOLE_FRAMES=1 at the start turns it on).
    void setWholeFrames(bool on) { m_redraw.setWholeFrames(on); }
    // The boxes each frame drew again, outlined over the picture on the window only.
    void setShowBoxes(bool on) { m_showBoxes = on; }
    bool getShowBoxes() const { return m_showBoxes; }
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
    // Off, frames run back to back, not held to the display's rate (a load's own frames: the
    // load is the wait, and a hold would only keep its picture still longer).
    void setHeldToDisplay(bool on) { m_heldToDisplay = on; }
    // What the driver has been asked to make; all zero without a device.
    platform::GpuWork getGpuWork() const;

protected:
    // The device's answer while it is lost (tests stand in a device that stays lost).
    virtual platform::DeviceState queryDeviceState() const;
    // False when the device cannot take the parameters.
    virtual bool resetPlatformDevice(const platform::PresentParams& params);

private:
    void init();
    void release();
    void enumModes(platform::BackBufferFormat format, int32_t colorIndex);
    platform::PresentParams preparePresentParams();
    void resetDevice();
    // Full screen was refused: the window mode, told in the log and saved.
    void keepToWindow();
    void rebuildFadeQuad();
    void createSystemFont();
    void releaseSystemFont();
    void createFrameBuffers();
    void releaseFrameBuffers();
    // Locks both frame buffers to be written from their start, with no chunk; false (neither
    // left locked) when one cannot be.
    bool openFrameBuffers();
    void unlockFrameBuffers();
    // Unlocks both frame buffers without handing GL what the frame wrote; sent by the next
    // draw of these records (sendUnsentFrameBuffers), or never when the next frame comes first.
    void holdFrameBuffersUnsent();
    void sendUnsentFrameBuffers();
    void createFadeBuffer();
    void setupStandardStates();
    // The layers drawn over the records as they show this frame, in the order they are drawn.
    std::span<const cRedraw::cOverlayLook> describeOverlays();
    void drawOverlays();
    // The chunks, whole or in each of the plan's boxes only their pieces that reach into it.
    void drawRecords(const cFramePlan& plan);
    // The device's states for drawing the chunk; `current` holds the textures set on each stage.
    void setChunkStates(const cDrawChunk& chunk, const platform::cTexture* (&current)[2]);
    // The chunk's pieces, each under its box's scissor (none when drawn whole).
    void drawPieces(const cDrawChunk& chunk, std::span<const cFramePlan::cPiece> pieces,
                    std::span<const platform::PixelBox> boxes);
    // The rows the statistics' lines take, and those of the developer mark.
    cFloatBox statisticsBox(const std::wstring& text) const;
    cFloatBox developerMarkBox() const;
    void drawFade();
    // One invisible pixel drawn with each kind of sprite chunk, in a frame never shown.
    void drawEveryChunkKind(const platform::cTexture& texture);
    void drawModelChunk(const cDrawChunk& chunk);
    void closeChunk(const cDrawChunk& next);
    // The open chunk starts afresh at the cursors with the next one's key.
    void startChunk(const cDrawChunk& next);
    // Makes room for a record's geometry; false when the frame cannot take it.
    bool growFrameBuffers(uint32_t vertices, uint32_t indices);
    // Notes the frame's buffer use; true when, after a while of small frames, large buffers are to shrink back.
    bool noteFrameUse();
    void shrinkFrameBuffers();
    // A sprite of more than one cell per side: the corners' colours and texture
    // coordinates are spread over the grid.
    void writeGrid(const cRenderBlock& block, bool layer0, bool layer1, uint32_t cells);
    void drawStatistics();
    void drawDeveloperMark();
    void composeStatistics();
    // Draws the frame into the picture where it changed (whole when the changes say so).
    void drawFrame();
    // Draws the plan into the picture and tells the presenter where it drew.
    void carryOut(const cFramePlan& plan);
    // Under a fade a whole or fade-over-boxes frame keeps the picture of its records (before the
    // layers over them) for the next; otherwise the copy goes.
    void keepRecordsPicture(const cFramePlan::cClear& clear);
    // The layers over the records, drawn over all of the picture.
    void finishUnderOverlays();
    bool overlaysShown() const;
    // The last frame's records, without the layers over them, are in the picture or kept beside it.
    bool recordsAtHand() const;
    // False while the game window is minimised or unmapped.
    bool isOnScreen() const;
    // Draws a frame that was left undrawn, for a read of the picture.
    void drawHeldFrame();
    void configureFrameLimiter();

    // The resources' way to this device (getModelServices()); first, so that
    // it outlives every device object the other members hold.
    std::unique_ptr<cModelServices> m_modelServices;
    platform::cWindow* m_window = nullptr;
    std::unique_ptr<platform::cDevice> m_device;
    std::unique_ptr<platform::cPresenter> m_presenter;
    std::unique_ptr<cTexturePages> m_pages;
    bool m_packTextures = false;

    platform::Matrix m_projection;
    platform::Matrix m_view;
    platform::Matrix m_viewProjectionTransposed;

    uint32_t m_width = 800;
    uint32_t m_height = 600;
    uint32_t m_refreshRate = 0;
    uint32_t m_vSync = 0;
    int32_t m_colorIndex = 1;
    bool m_resetRequested = false;
    platform::PresentParams m_presentParams;

    bool m_fullscreen = kDefaultFullscreen;
    bool m_presented = true;
    bool m_inFrame = false;
    std::optional<uint32_t> m_lastShown;
    bool m_heldToDisplay = true;

    platform::Color m_clearColor = 0xFF000000u;
    float m_nearPlane = -32752.0f;
    float m_farPlane = 15000.0f;
    float m_clearDepth = 0.62824595f;
    float m_fade = 255.0f;
    bool m_fadeDirty = true;
    // The picture holds the last frame's records alone: no layer was drawn over them.
    bool m_pictureBare = false;
    platform::Material m_material;

    std::unique_ptr<platform::cIndexBuffer> m_indexBuffer;
    std::unique_ptr<platform::cVertexBuffer> m_vertexBuffer;
    std::unique_ptr<platform::cVertexBuffer> m_fadeBuffer;
    uint32_t m_spriteCapacity = 1024;
    bool m_capacityPending = false;
    uint32_t m_vertexCapacity = 4096;
    uint32_t m_indexCapacity = 6144;
    std::byte* m_vertexWrite = nullptr;
    uint16_t* m_indexWrite = nullptr;

    std::vector<cDrawChunk> m_chunks;
    cDrawChunk m_openChunk;
    uint32_t m_vertexCursor = 0;
    uint32_t m_indexCursor = 0;
    // What the last frame wrote and GL does not have yet.
    uint32_t m_unsentVertices = 0;
    uint32_t m_unsentIndices = 0;
    uint32_t m_peakVertices = 0;
    uint32_t m_peakIndices = 0;
    uint32_t m_smallFrames = 0;
    cFrameLimiter m_frameLimiter;
    cFrameSpans m_spans;

    std::unique_ptr<platform::cOverlayFont> m_font;
    cWideString m_customInfo;
    uint32_t m_triangles = 0;
    uint32_t m_chunksDrawn = 0;
    uint64_t m_framesDrawn = 0;

    std::wstring m_statisticsText;
    std::wstring m_developerMark;
    cRedraw m_redraw;
    std::array<cRedraw::cOverlayLook, 3> m_overlayLooks;
    bool m_showBoxes = false;

    platform::BackBufferFormat m_backBufferFormats[2] = {platform::BackBufferFormat::r5g6b5,
                                                         platform::BackBufferFormat::x8r8g8b8};
    platform::DepthFormat m_depthFormats[2] = {platform::DepthFormat::d32, platform::DepthFormat::d32};

    bool m_showTriangles = false;
    bool m_showFps = false;
    bool m_showCursorPos = false;
    cPoint m_statisticsCursor;
    bool m_showCustomInfo = false;

    uint32_t m_standardStates = 0;
    platform::Color m_textColor = 0xFFFFFFFFu;
};

cGraphics* getGraphics();
