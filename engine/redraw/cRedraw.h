#pragma once
// What each frame draws, decided in one place: the last frame drawn, the comparison of each frame
// with it (the records triangle by triangle, and the overlays drawn over them), the boxes where it
// changed and the cutting of the chunks into those boxes, a first picture drawn in parts, and the
// copy of the records' picture kept under a fade, handed on as the frame's plan. It draws nothing
// itself.
#include "engine/base/cFloatBox.h"
#include "engine/records/cDrawChunk.h"
#include "engine/redraw/cChangedBoxes.h"
#include "engine/redraw/cFramePlan.h"
#include "engine/redraw/cPictureParts.h"
#include "engine/redraw/cSequenceMatch.h"
#include "engine/redraw/cTexelMapping.h"
#include "platform/gpu/gpuTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class cRedraw {
public:
    // The frame's records as the batcher wrote them (spriteVertexBytes a vertex).
    struct cRecords {
        std::span<const cDrawChunk> chunks;
        const std::byte* vertices = nullptr;
        uint32_t vertexCount = 0;
        const uint16_t* indices = nullptr;
        uint32_t indexCount = 0;
    };
    // A layer drawn over the records, not from them, as it shows in a frame: what it shows (alike
    // bytes draw alike pixels) and where, or anywhere at all.
    struct cOverlayLook {
        std::span<const std::byte> shows;
        cFloatBox where;
        bool anywhere = false;
    };

    // The picture changed outside the records (a reset, the fill mode, a shader gone, frames
    // held off the screen): the next frame is drawn whole.
    void drawNextWhole() { m_mustDraw = true; }
    // The frame just compared is drawn whole all the same.
    void changeWhole() { m_changes.addWholeScreen(); }
    // Triangles drawn as lines reach a pixel beyond their corners.
    void setLines(bool on) { m_changes.setLines(on); }
    // Every frame drawn whole, however little changed.
    void setWholeFrames(bool on) { m_wholeFrames = on; }

    // Compares the frame with the last one drawn, in every layer (the overlays in the order they
    // are drawn over the records); `windowLosses` counts the times the window lost what it
    // showed. Read before that frame is replaced by this one.
    void findChanges(const cRecords& frame, std::span<const cOverlayLook> overlays, uint64_t windowLosses,
                     uint32_t width, uint32_t height);
    // Nothing changed: the frame shows what the last one drawn shows.
    bool unchanged() const { return m_changes.empty() && !m_overlaysWhole; }
    // The records are those of the last frame drawn byte for byte, where they lie in the buffers
    // too (a layer over all of them may have changed).
    bool sameRecords() const { return m_sameRecords; }
    // The next frame drawn whole under a fade (a scene's first picture after its load) is drawn in
    // parts, one a frame, of about a screen's pixels each, and shown once all of it is drawn: the
    // software rasteriser draws on the game's thread, and no frame holds it for all of that picture.
    void drawNextInParts() { m_partsArmed = true; }
    // Read after findChanges (in its place for a frame off the screen): the frame is drawn, as it
    // changed or the picture in parts goes on. Those parts go on only from the very records they
    // were cut from, with no texture gone since the last; else the frame is drawn whole.
    bool drawsFrame(bool offScreen);
    // The frame found changed becomes the last frame drawn (its records read while they are at hand).
    void keep(const cRecords& frame, uint64_t windowLosses);
    // What the picture holds as a frame is planned.
    struct cPictureState {
        cFramePlan::cClear clear;
        // It persists from frame to frame (else every frame is drawn whole).
        bool persists = false;
        // It holds the last frame's records alone, no layer drawn over them.
        bool bare = false;
        // A copy of the last frame's records' picture is kept beside it.
        bool kept = false;
        // A layer over all of it darkens the records (a fade).
        bool underFade = false;
    };
    // The plan for drawing the last frame kept where it changed: whole when the changes say so or
    // the picture does not persist, or the next part of a picture drawn in parts. The index buffer
    // has room for the boxes' lists from `indexFrom` to `indexCapacity`. Where a layer over all of
    // the picture changed and the records' picture alone is at hand (bare or kept), only the
    // records' boxes are drawn into it. Valid until the next plan.
    const cFramePlan& planFrame(const cPictureState& picture, uint32_t indexFrom, uint32_t indexCapacity);
    const cFramePlan& lastPlan() const { return m_plan; }

    // A frame that ended undrawn (it showed nothing new, or the window was off the screen) is
    // held, and drawn only for a reader of the picture. inPicture: the picture shows it already.
    void hold(bool offScreen, bool inPicture);
    bool held() const { return m_held; }
    // Of the frame held last, also once it is released: the begin that releases it paces by it.
    bool heldOffScreen() const { return m_heldOffScreen; }
    // The next frame begins.
    void releaseHeld() { m_held = m_heldInPicture = false; }
    // A reader of the picture gets the held frame drawn first; not once a texture went since it
    // ended (its chunks may point at it): the picture then stays as it is.
    bool heldToDraw() const;
    // Parts of a picture are drawn and some left: it is no whole picture yet.
    bool betweenParts() const { return m_parts.started() && m_parts.pending(); }
    // A reader of the picture gets the parts left drawn first (true); once a texture went since
    // the last part, they are given up and the next frame drawn whole instead (false).
    bool partsToFinish();
    // The picture now shows the last frame, held or drawn.
    void pictureHoldsLast() { m_heldInPicture = m_held; }

    uint64_t framesInBoxes() const { return m_framesInBoxes; }
    // Where triangle p of the chunk lies.
    static cFloatBox triangleBox(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk,
                                 uint32_t p);
    // The pixels drawn again in boxes, all frames together.
    uint64_t pixelsInBoxes() const { return m_pixelsInBoxes; }
    // The triangles drawn in boxes, a triangle once for each box it was drawn in.
    uint64_t trianglesInBoxes() const { return m_trianglesInBoxes; }

private:
    // Per chunk, its textures' serials (0 for none: a pointer alone may name a texture made in a
    // freed one's place) and its shader's handle; the values its shader constants held.
    struct cChunkResources {
        std::vector<uint64_t> serials;
        std::vector<float> constants;
        // Where each chunk's constants end.
        std::vector<uint32_t> constantEnds;
        bool operator==(const cChunkResources&) const = default;
    };
    static void listResources(std::span<const cDrawChunk> chunks, cChunkResources& out);
    // The last frame drawn: its records, to tell where the next one differs and to cut it into boxes.
    struct cLastDrawnFrame {
        std::vector<cDrawChunk> chunks;
        std::vector<std::byte> vertices;
        std::vector<uint16_t> indices;
        cChunkResources resources;
        // Where each chunk's triangles lie.
        std::vector<cFloatBox> chunkBounds;
        uint64_t windowLosses = 0;
    };

    // How triangle p of the chunk, a textured one, samples its first texture.
    static cTexelMapping texelMapping(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk,
                                      uint32_t p);
    // Where triangle p of the chunk can change the picture: its box, or less where the
    // texels it samples are transparent round their edges.
    cFloatBox visibleBox(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk, uint32_t p) const;
    // The records alike but for the triangles' places in the buffers: pairs them chunk by chunk.
    void compareChunks();
    // Chunks drawn alike (states, textures, shader and its constants) in both frames.
    bool alike(uint32_t now, uint32_t then) const;
    // How many chunks in a row from here are drawn alike in both frames (a few looked at).
    uint32_t alikeRun(uint32_t now, uint32_t then) const;
    // Two chunks drawn alike: where their triangles differ, beyond those kept in order.
    void compareTriangles(uint32_t now, uint32_t then);
    // A key for each triangle of the chunk, alike for triangles of the same corners.
    static void triangleKeys(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk,
                             std::vector<uint64_t>& out);
    void addChangedTriangle(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk, uint32_t p);
    // Every triangle of a chunk changed (it came or went).
    void addTriangles(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk);

    // The triangles of each chunk that reach into each of the plan's boxes, as its pieces.
    void cutIntoBoxes(uint32_t indexFrom, uint32_t indexCapacity);
    // Reads the chunk's triangles for cutting: their boxes, and how they sample their texture.
    void readTriangles(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk);
    // Under the plain blend a texel of alpha 0 leaves the picture as it was: true where every
    // texel triangle p of the chunk samples in the box is one (it is left out of that box).
    bool clearIn(const cDrawChunk& chunk, uint32_t p, const platform::PixelBox& box) const;

    // What each overlay showed in the last frame drawn, and shows in the frame being compared.
    struct cOverlayKept {
        std::vector<std::byte> shows;
        cFloatBox where;
        bool anywhere = false;
    };
    std::vector<cOverlayKept> m_overlaysThen, m_overlaysNow;
    cLastDrawnFrame m_last;
    // The frame being compared, and its chunks' resources.
    cRecords m_frame;
    cChunkResources m_frameResources;
    bool m_mustDraw = true;
    // A layer drawn over all of the picture changed (the fade).
    bool m_overlaysWhole = false;
    bool m_wholeFrames = false;
    cChangedBoxes m_changes;
    // Matching a chunk's triangles with the last frame's, and their keys.
    cSequenceMatch m_triangleMatch{256};
    std::vector<uint64_t> m_keysBefore;
    std::vector<uint64_t> m_keysNow;
    cFramePlan m_plan;
    // A chunk's triangles' boxes and, for one under the plain blend, how they sample their
    // texture: read once a frame while the chunk is cut into boxes.
    std::vector<cFloatBox> m_triangleBoxes;
    bool m_sameRecords = false;
    std::vector<cTexelMapping> m_triangleMappings;
    bool m_held = false;
    bool m_heldInPicture = false;
    bool m_heldOffScreen = false;
    // Textures gone when the held frame ended, or the last part was planned (platform::cTexture::gone).
    uint64_t m_texturesGone = 0;
    // The next frame drawn whole is cut into parts; the parts go on this frame.
    bool m_partsArmed = false;
    bool m_partsGoOn = false;
    cPictureParts m_parts;
    // The picture's size, as the last frame compared.
    uint32_t m_width = 0, m_height = 0;
    uint64_t m_framesInBoxes = 0;
    uint64_t m_pixelsInBoxes = 0;
    uint64_t m_trianglesInBoxes = 0;
};
