#pragma once
// Drawing again only what changed, in one place: the last frame drawn, the comparison of each
// frame with it (the records triangle by triangle, and the overlays drawn over them), the boxes
// where it changed, the cutting of the chunks into those boxes, the painting of the boxes, and
// where the picture was drawn since the window was last shown it.
#include "engine/base/cFloatBox.h"
#include "engine/records/cDrawChunk.h"
#include "engine/redraw/cChangedBoxes.h"
#include "engine/redraw/cSequenceMatch.h"
#include "engine/redraw/cTexelMapping.h"
#include "platform/gpu/cUnshownBoxes.h"
#include "platform/gpu/gpuTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform {
class cDevice;
class cIndexBuffer;
} // namespace platform

// A frame's boxes all fit the list of what the next present lays on the window: past it every
// present would lay the whole picture.
static_assert(cChangedBoxes::maxBoxes <= platform::cUnshownBoxes::maxBoxes);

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
    // A layer drawn over the records, not from them: what it shows is compared with what it
    // showed in the last frame drawn.
    class cOverlay {
    public:
        virtual ~cOverlay() = default;
        // Where the picture changes, when it shows something else than in the last frame drawn.
        virtual void addChanges(cChangedBoxes& changes) const = 0;
        // What it shows now is what the last frame drawn showed.
        virtual void keep() = 0;
        // Over the records, under a box's scissor when the frame is drawn in boxes.
        virtual void draw() = 0;
    };
    // One overlay showing a value of T (alike values draw alike pixels).
    template <class T>
    class cOverlayOf final : public cOverlay {
    public:
        // Adds the pixels a change from `then` to `now` reaches.
        using cWhere = std::function<void(const T& then, const T& now, cChangedBoxes& changes)>;
        cOverlayOf(const T& now, cWhere where, std::function<void()> draw)
            : m_now(now),
              m_then(now),
              m_where(std::move(where)),
              m_draw(std::move(draw))
        {
        }
        void addChanges(cChangedBoxes& changes) const override
        {
            if (!(m_then == m_now))
                m_where(m_then, m_now, changes);
        }
        void keep() override { m_then = m_now; }
        void draw() override { m_draw(); }

    private:
        const T& m_now;
        T m_then;
        cWhere m_where;
        std::function<void()> m_draw;
    };
    // Draws the records into the picture: whole (no boxes), or in each box the chunks' pieces
    // that reach into it (`pieces`), each under its box's scissor.
    class cRecordsPainter {
    public:
        virtual void drawRecords(std::span<const platform::PixelBox> boxes) = 0;

    protected:
        ~cRecordsPainter() = default;
    };
    // A chunk's triangles drawn in one box: `triangles` from `firstIndex` of the index buffer.
    struct cPiece {
        uint32_t box = 0;
        uint32_t firstIndex = 0;
        uint32_t triangles = 0;
    };
    // What the frame, or each box, is cleared with first.
    struct cClear {
        uint32_t flags = 0;
        platform::Color color = 0;
        float depth = 0;
    };
    // The index buffer's room after the frame's own indices, where the triangles that reach into
    // a box are listed again.
    struct cIndexRoom {
        platform::cIndexBuffer* buffer = nullptr;
        uint32_t from = 0;
        uint32_t capacity = 0;
    };

    // One more layer over the records, drawn after those added before it; `now` outlives this.
    template <class T>
    void addOverlay(const T& now, typename cOverlayOf<T>::cWhere where, std::function<void()> draw)
    {
        m_overlays.push_back(std::make_unique<cOverlayOf<T>>(now, std::move(where), std::move(draw)));
    }

    // The picture changed outside the records (a reset, the fill mode, a shader gone, frames
    // held off the screen): the next frame is drawn whole.
    void drawNextWhole() { m_mustDraw = true; }
    // The frame just compared is drawn whole all the same.
    void changeWhole() { m_changes.addWholeScreen(); }
    // Triangles drawn as lines reach a pixel beyond their corners.
    void setLines(bool on) { m_changes.setLines(on); }
    // Every frame drawn whole, however little changed.
    void setWholeFrames(bool on) { m_wholeFrames = on; }
    bool wholeFrames() const { return m_wholeFrames; }

    // Compares the frame with the last one drawn, in every layer; `windowLosses` counts the times
    // the window lost what it showed. Read before that frame is replaced by this one.
    void findChanges(const cRecords& frame, uint64_t windowLosses, uint32_t width, uint32_t height);
    // Nothing changed: the frame shows what the last one drawn shows.
    bool unchanged() const { return m_changes.empty(); }
    // The frame found changed becomes the last frame drawn (its records read while they are at hand).
    void keep(const cRecords& frame, uint64_t windowLosses);
    // Draws the last frame kept into the picture where it changed (whole when the changes say so,
    // or the picture does not persist): inside each box it is cleared and every layer drawn as a
    // whole frame draws it, so its pixels are the same; the rest stays as the last frame left it.
    void paint(platform::cDevice& device, const cClear& clear, const cIndexRoom& room, cRecordsPainter& records);
    // The pieces of chunk `at` for the boxes painted now.
    std::span<const cPiece> pieces(uint32_t at) const
    {
        return {m_pieces.data() + (at ? m_pieceEnds[at - 1] : 0), m_pieces.data() + m_pieceEnds[at]};
    }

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
    // The picture now shows the last frame, held or drawn.
    void pictureHoldsLast() { m_heldInPicture = m_held; }

    // The picture was drawn whole outside a frame.
    void drewWhole() { m_unshown.addWhole(); }
    // Where the picture was drawn since the window was last shown it, for the present.
    const platform::cUnshownBoxes& unshown() const { return m_unshown; }
    void shown() { m_unshown.clear(); }

    // The boxes the last frame was painted in; none when it was painted whole.
    std::span<const platform::PixelBox> drawnBoxes() const& { return {m_drawn.data(), m_drawnCount}; }
    std::span<const platform::PixelBox> drawnBoxes() const&& = delete;
    uint64_t framesInBoxes() const { return m_framesInBoxes; }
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

    // Where triangle p of the chunk lies.
    static cFloatBox triangleBox(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk,
                                 uint32_t p);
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

    // The triangles of each chunk that reach into each box, as pieces to draw.
    void cutIntoBoxes(std::span<const platform::PixelBox> boxes, const cIndexRoom& room);
    // Reads the chunk's triangles for cutting: their boxes, and how they sample their texture.
    void readTriangles(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk);
    // Under the plain blend a texel of alpha 0 leaves the picture as it was: true where every
    // texel triangle p of the chunk samples in the box is one (it is left out of that box).
    bool clearIn(const cDrawChunk& chunk, uint32_t p, const platform::PixelBox& box) const;

    std::vector<std::unique_ptr<cOverlay>> m_overlays;
    cLastDrawnFrame m_last;
    // The frame being compared, and its chunks' resources.
    cRecords m_frame;
    cChunkResources m_frameResources;
    bool m_mustDraw = true;
    bool m_wholeFrames = false;
    cChangedBoxes m_changes;
    // Matching a chunk's triangles with the last frame's, and their keys.
    cSequenceMatch m_triangleMatch{256};
    std::vector<uint64_t> m_keysBefore;
    std::vector<uint64_t> m_keysNow;
    // The frame's pieces in chunk order, and where each chunk's end.
    std::vector<cPiece> m_pieces;
    std::vector<uint32_t> m_pieceEnds;
    // A chunk's triangles' boxes and, for one under the plain blend, how they sample their
    // texture: read once a frame while the chunk is cut into boxes.
    std::vector<cFloatBox> m_triangleBoxes;
    std::vector<cTexelMapping> m_triangleMappings;
    std::array<platform::PixelBox, cChangedBoxes::maxBoxes> m_drawn{};
    size_t m_drawnCount = 0;
    platform::cUnshownBoxes m_unshown;
    bool m_held = false;
    bool m_heldInPicture = false;
    bool m_heldOffScreen = false;
    // Textures gone when the held frame ended (platform::cTexture::gone).
    uint64_t m_heldTexturesGone = 0;
    uint64_t m_framesInBoxes = 0;
    uint64_t m_pixelsInBoxes = 0;
    uint64_t m_trianglesInBoxes = 0;
};
