// The graphics manager's batching: draw records into the frame buffers,
// chunks of equal render keys, and the per-chunk render states.
#include "engine/graphics/cGraphics.h"
#include "engine/graphics/cShaderResource.h"
#include "engine/graphics/drawModes.h"

#include "engine/graphics/cTextureResource.h"
#include "platform/gpu/cDevice.h"
#include "platform/gpu/cTexture.h"
#include "platform/gpu/cVertexBuffer.h"
#include "platform/gpu/matrixMath.h"
#include "platform/present/cPresenter.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace {

// The 32-byte sprite vertex: position, diffuse colour, two texture-coordinate sets.
struct cSpriteVertex {
    // Three floats of position come first, so the colour starts at byte 12 and the first texture
    // set at byte 16; the eight fields of four bytes each make up the 32 bytes.
    float x, y, z;
    uint32_t color;
    float u0, v0, u1, v1;
};
// The layout must match what the device is told about the sprite format: the stride passed to
// setStreamSource and the texture-coordinate offset both rest on these two figures.
static_assert(sizeof(cSpriteVertex) == spriteVertexBytes && offsetof(cSpriteVertex, u0) == spriteTexCoordsAt);

// 16-bit indices count from the chunk's first vertex, so a chunk holds at most this many.
constexpr uint32_t maxChunkVertices = 65536;
// Cells per side that still fit one chunk.
constexpr uint32_t maxCells = 255;
// The frame buffers grow up to this many vertices, then further sprites are dropped.
constexpr uint32_t maxFrameVertices = 1u << 22;
// Caps the reserve that setSpriteCapacity and the shrink compute from the configured count; growth
// during a frame can go past it, up to maxFrameVertices.
constexpr uint32_t maxReservedSprites = 1u << 16;
// Frames after which buffers grown for a large frame may shrink back.
constexpr uint32_t shrinkAfterFrames = 600;

// z = -16384 - 2 x key, exact: the key sits in the mantissa of -16384.0.
float depthOfKey(int32_t key)
{
    // Negative keys clamp to 0 and give -16384 itself. Key 5 becomes 5 << 10 = 5120 in the
    // mantissa, which with the exponent of 16384 is 5120 / 512 = 10, so z = -16394.
    const uint32_t k = static_cast<uint32_t>(std::clamp<int32_t>(key, 0, maxDepthKey));
    return std::bit_cast<float>((k << 10) | std::bit_cast<uint32_t>(-16384.0f));
}

// The four corner colours, channel by channel, blended bilinearly at (s, t).
class cCornerColors {
public:
    // Each colour is split into four bytes, channel ch taken from bits 8*ch to 8*ch+7, so the
    // blend below never mixes one channel into the next.
    explicit cCornerColors(const cRenderVertex (&corners)[4])
    {
        // With all four corners equal, at() returns the stored word itself, skipping the float
        // round trip.
        m_uniform = corners[0].color == corners[1].color && corners[0].color == corners[2].color &&
                    corners[0].color == corners[3].color;
        m_color = corners[0].color;
        for (int i = 0; i < 4; ++i)
            for (int ch = 0; ch < 4; ++ch)
                m_channels[i][ch] = static_cast<float>((corners[i].color >> (8 * ch)) & 255u);
    }
    uint32_t at(float s, float t) const
    {
        if (m_uniform)
            return m_color;
        // Bilinear weights that sum to 1; corner 0 is (s, t) = (0, 0), 1 is (1, 0), 2 is (0, 1), 3
        // is (1, 1). At s = t = 0.5 each weight is 0.25, so corners 0, 255, 0, 255 give 127.5, and
        // the 0.5 below rounds it to 128.
        const float w0 = (1.0f - s) * (1.0f - t), w1 = s * (1.0f - t), w2 = (1.0f - s) * t, w3 = s * t;
        uint32_t out = 0;
        for (int ch = 0; ch < 4; ++ch) {
            const float c = m_channels[0][ch] * w0 + m_channels[1][ch] * w1 + m_channels[2][ch] * w2 +
                            m_channels[3][ch] * w3 + 0.5f;
            out |= static_cast<uint32_t>(std::clamp(c, 0.0f, 255.0f)) << (8 * ch);
        }
        return out;
    }

private:
    float m_channels[4][4];
    uint32_t m_color = 0;
    bool m_uniform = false;
};

// The four corners in screen pixels, pixel centres on whole coordinates. The
// corners go four abreast, each through the same operations in the same order.
inline void cornersOnScreen(const cRenderBlock& block, float (&px)[4], float (&py)[4])
{
    using cFour = float __attribute__((vector_size(16)));
    const cRenderVertex* v = block.vertices;
    const cPoint* o = block.offsets;
    // The offsets are added before the transform, so they move corners in the block's own space
    // rather than on screen.
    const cFour x = cFour{v[0].x, v[1].x, v[2].x, v[3].x} + cFour{o[0].x, o[1].x, o[2].x, o[3].x};
    const cFour y = cFour{v[0].y, v[1].y, v[2].y, v[3].y} + cFour{o[0].y, o[1].y, o[2].y, o[3].y};
    const float(&m)[3][3] = block.transform;
    // Row-vector convention: x times the first row plus y times the second plus the third row's
    // translation. The 0.5 subtracted puts a pixel's centre on its whole coordinate, e.g. a corner
    // at 10 lands at 9.5.
    const cFour outX = x * m[0][0] + y * m[1][0] + m[2][0] + block.screenShift.x - 0.5f;
    const cFour outY = x * m[0][1] + y * m[1][1] + m[2][1] + block.screenShift.y - 0.5f;
    std::memcpy(px, &outX, sizeof px);
    std::memcpy(py, &outY, sizeof py);
}

// The common case: the four corners as they are, stored field by field straight
// into the buffer. A missing layer's coordinates are written too: nothing reads
// them, and writing them keeps this path free of branches.
inline void writeQuad(const cRenderBlock& block, cSpriteVertex* v, uint16_t* index, uint32_t base)
{
    // Corner order is top-left, top-right, bottom-left, bottom-right, as the texture coordinates
    // below assign them.
    float px[4], py[4];
    cornersOnScreen(block, px, py);
    const float z = depthOfKey(block.depthKey);
    const cTexCoords& t0 = block.texCoords[0];
    const cTexCoords& t1 = block.texCoords[1];
    const uint32_t c0 = block.vertices[0].color, c1 = block.vertices[1].color;
    const uint32_t c2 = block.vertices[2].color, c3 = block.vertices[3].color;
    v[0].x = px[0], v[0].y = py[0], v[0].z = z, v[0].color = c0;
    v[0].u0 = t0.left, v[0].v0 = t0.top, v[0].u1 = t1.left, v[0].v1 = t1.top;
    v[1].x = px[1], v[1].y = py[1], v[1].z = z, v[1].color = c1;
    v[1].u0 = t0.right, v[1].v0 = t0.top, v[1].u1 = t1.right, v[1].v1 = t1.top;
    v[2].x = px[2], v[2].y = py[2], v[2].z = z, v[2].color = c2;
    v[2].u0 = t0.left, v[2].v0 = t0.bottom, v[2].u1 = t1.left, v[2].v1 = t1.bottom;
    v[3].x = px[3], v[3].y = py[3], v[3].z = z, v[3].color = c3;
    v[3].u0 = t0.right, v[3].v0 = t0.bottom, v[3].u1 = t1.right, v[3].v1 = t1.bottom;
    // base counts from the chunk's first vertex, which drawPieces hands to setIndices. For base 8
    // the list is 8, 10, 9, 9, 10, 11: triangles top-left, bottom-left, top-right, then top-right,
    // bottom-left, bottom-right.
    const uint16_t a = static_cast<uint16_t>(base), b = static_cast<uint16_t>(base + 2);
    index[0] = a;
    index[1] = b;
    index[2] = static_cast<uint16_t>(a + 1);
    index[3] = static_cast<uint16_t>(a + 1);
    index[4] = b;
    index[5] = static_cast<uint16_t>(b + 1);
}

// Copied as bytes because the buffer is reached through a std::byte pointer.
void storeVertex(std::byte* at, const cSpriteVertex& v)
{
    std::memcpy(at, &v, sizeof v);
}

} // namespace

// Records the count even inside a frame; the buffers themselves are rebuilt only outside one.
void cGraphics::setSpriteCapacity(uint32_t count)
{
    m_spriteCapacity = count;
    if (m_inFrame) {
        // The frame writes into the locked buffers: swap them once it has ended.
        m_capacityPending = true;
        return;
    }
    // Existing buffers are dropped before the new ones are made, so their records do not survive;
    // any held, unsent counts go with them.
    m_capacityPending = false;
    releaseFrameBuffers();
    // A count of 0 still reserves one sprite (4 vertices, 6 indices); 100000 is cut to 65536
    // sprites, 262144 vertices.
    const uint32_t sprites = std::clamp<uint32_t>(count, 1, maxReservedSprites);
    m_vertexCapacity = 4 * sprites;
    m_indexCapacity = 6 * sprites;
    createFrameBuffers();
    // Growth history starts over, since the reserve it was measured against has changed.
    m_peakVertices = m_peakIndices = 0;
    m_smallFrames = 0;
}

// Meant to be called once per closed frame, before the cursors are rewound: it reads how much the
// frame wrote.
bool cGraphics::noteFrameUse()
{
    // After a run of frames that each used a quarter or less of buffers grown
    // past the reserve: back to the reserve, or to twice what those frames used.
    const uint32_t sprites = std::clamp<uint32_t>(m_spriteCapacity, 1, maxReservedSprites);
    // The reserve is 4 vertices and 6 indices per sprite. With 1000 sprites and buffers grown to
    // 16000 vertices, a frame writing 3000 vertices counts as small, since 3000 * 4 = 12000 is at
    // most 16000.
    const bool grown = m_vertexCapacity > 4 * sprites || m_indexCapacity > 6 * sprites;
    const bool small =
        uint64_t(m_vertexCursor) * 4 <= m_vertexCapacity && uint64_t(m_indexCursor) * 4 <= m_indexCapacity;
    // A single large frame, or buffers at the reserve, clears the run, so the 600 frames must be
    // consecutive.
    if (!grown || !small) {
        m_peakVertices = m_peakIndices = 0;
        m_smallFrames = 0;
        return false;
    }
    m_peakVertices = std::max(m_peakVertices, m_vertexCursor);
    m_peakIndices = std::max(m_peakIndices, m_indexCursor);
    // The peaks cover the whole run, so the shrunken size fits the largest of those frames.
    return ++m_smallFrames >= shrinkAfterFrames;
}

void cGraphics::shrinkFrameBuffers()
{
    // Doubling starts from the reserve, keeping the result a power-of-two multiple of it: with a
    // reserve of 4000 and a peak of 3000, 4000 is under 6000, so the capacity becomes 8000.
    const uint32_t sprites = std::clamp<uint32_t>(m_spriteCapacity, 1, maxReservedSprites);
    uint32_t vertices = 4 * sprites, indices = 6 * sprites;
    while (vertices < 2 * m_peakVertices)
        vertices *= 2;
    while (indices < 2 * m_peakIndices)
        indices *= 2;
    releaseFrameBuffers();
    m_vertexCapacity = vertices;
    m_indexCapacity = indices;
    createFrameBuffers();
    m_peakVertices = m_peakIndices = 0;
    m_smallFrames = 0;
}

// Without a device no buffers exist, and the capacities alone are kept.
void cGraphics::createFrameBuffers()
{
    if (!m_device)
        return;
    // The index buffer is sized in indices, the vertex buffer in bytes.
    m_indexBuffer = std::make_unique<platform::cIndexBuffer>(m_indexCapacity);
    m_vertexBuffer = std::make_unique<platform::cVertexBuffer>(size_t(m_vertexCapacity) * sizeof(cSpriteVertex));
}

bool cGraphics::openFrameBuffers()
{
    // Both buffers are locked for the whole frame; drawItem writes through the pointers kept
    // below.
    const auto indices = m_indexBuffer->lock();
    const auto vertices = m_vertexBuffer->lock();
    // If either lock fails, both are released and the frame is not opened, so no write pointer is
    // left dangling.
    if (indices.empty() || vertices.empty()) {
        m_indexBuffer->unlock();
        m_vertexBuffer->unlock();
        return false;
    }
    m_indexWrite = indices.data();
    m_vertexWrite = vertices.data();
    // Opening a frame discards any held, unsent records: the buffers are about to be written again
    // from the start.
    m_unsentVertices = m_unsentIndices = 0;
    m_chunks.clear();
    m_vertexCursor = 0;
    m_indexCursor = 0;
    return true;
}

void cGraphics::unlockFrameBuffers()
{
    // Only what the frame wrote goes to GL.
    m_indexBuffer->unlock(m_indexCursor);
    // The count passed to unlock is how much of the buffer is uploaded: vertices times 32 bytes,
    // indices as a count.
    m_vertexBuffer->unlock(size_t(m_vertexCursor) * sizeof(cSpriteVertex));
    m_indexWrite = nullptr;
    m_vertexWrite = nullptr;
}

void cGraphics::holdFrameBuffersUnsent()
{
    // The counts are kept so that sendUnsentFrameBuffers can upload this exact prefix later.
    m_unsentVertices = m_vertexCursor;
    m_unsentIndices = m_indexCursor;
    // Nothing sent: until the records are, draws from the buffers find no indices.
    m_indexBuffer->unlock(0);
    m_vertexBuffer->unlock(0);
    m_indexWrite = nullptr;
    m_vertexWrite = nullptr;
}

void cGraphics::sendUnsentFrameBuffers()
{
    // Nothing is held, either because the last frame was sent or because the buffers were
    // released.
    if (m_unsentIndices == 0 && m_unsentVertices == 0)
        return;
    // The buffers still hold the records the last frame wrote.
    if (m_indexBuffer && !m_indexBuffer->lock().empty())
        m_indexBuffer->unlock(m_unsentIndices);
    // A failed lock leaves that buffer's records unsent, but the counts are cleared all the same.
    if (m_vertexBuffer && !m_vertexBuffer->lock().empty())
        m_vertexBuffer->unlock(size_t(m_unsentVertices) * sizeof(cSpriteVertex));
    m_unsentVertices = m_unsentIndices = 0;
}

void cGraphics::releaseFrameBuffers()
{
    m_unsentVertices = m_unsentIndices = 0;
    m_indexBuffer.reset();
    m_vertexBuffer.reset();
}

bool cGraphics::growFrameBuffers(uint32_t vertices, uint32_t indices)
{
    // Capacities are doubled until the written part plus the new record fits. With 4000 vertices,
    // a cursor at 3998 and a quad of 4, the capacity becomes 8000.
    uint64_t vertexCapacity = m_vertexCapacity, indexCapacity = m_indexCapacity;
    while (vertexCapacity < uint64_t(m_vertexCursor) + vertices)
        vertexCapacity *= 2;
    while (indexCapacity < uint64_t(m_indexCursor) + indices)
        indexCapacity *= 2;
    // Past 4194304 vertices (or six times as many indices) the record is refused, and drawItem
    // drops it.
    if (vertexCapacity > maxFrameVertices || indexCapacity > uint64_t(maxFrameVertices) * 6)
        return false;

    if (vertexCapacity != m_vertexCapacity) {
        auto grown = std::make_unique<platform::cVertexBuffer>(size_t(vertexCapacity) * sizeof(cSpriteVertex));
        // The new buffer is locked at once and given the frame's written prefix, so the cursors
        // stay valid in it.
        const auto bytes = grown->lock();
        std::memcpy(bytes.data(), m_vertexWrite, size_t(m_vertexCursor) * sizeof(cSpriteVertex));
        // The old buffer is unlocked with nothing to upload before it is dropped.
        m_vertexBuffer->unlock(0);
        m_vertexBuffer = std::move(grown);
        // Later writes go through the new pointer; the old buffer's memory is gone after the move.
        m_vertexWrite = bytes.data();
        m_vertexCapacity = static_cast<uint32_t>(vertexCapacity);
    }
    if (indexCapacity != m_indexCapacity) {
        auto grown = std::make_unique<platform::cIndexBuffer>(size_t(indexCapacity));
        const auto span = grown->lock();
        std::memcpy(span.data(), m_indexWrite, size_t(m_indexCursor) * sizeof(uint16_t));
        m_indexBuffer->unlock(0);
        m_indexBuffer = std::move(grown);
        m_indexWrite = span.data();
        m_indexCapacity = static_cast<uint32_t>(indexCapacity);
    }
    return true;
}

// The open chunk, with its counts, becomes final; the next one begins where the cursors stand now.
void cGraphics::closeChunk(const cDrawChunk& next)
{
    m_chunks.push_back(m_openChunk);
    startChunk(next);
}

void cGraphics::startChunk(const cDrawChunk& next)
{
    m_openChunk = next;
    // Chunk offsets are taken before any geometry is written, so they point at the first vertex
    // and index the chunk will own.
    m_openChunk.firstIndex = m_indexCursor;
    m_openChunk.firstVertex = m_vertexCursor;
}

void cGraphics::drawItem(const cDrawRecord& record)
{
    if (!m_inFrame)
        return;
    const cRenderBlock* block = record.block;
    // The chunk the record belongs to, before any geometry.
    cDrawChunk next;
    // Only the device textures enter the chunk; the resource pointers are used below just to tell
    // which texture layers exist.
    next.textures[0] = record.textures[0] ? record.textures[0]->getTexture() : nullptr;
    next.textures[1] = record.textures[1] ? record.textures[1]->getTexture() : nullptr;
    next.model = record.model;
    next.modelInstance = record.modelInstance;
    next.preDraw = record.preDraw;
    next.draw = record.draw;
    next.flags = record.flags;
    next.shader = block && block->shader ? block->shader->getHandle() : 0;
    next.shaderConstants = block ? block->shaderConstants : nullptr;

    const cDrawChunk& open = m_openChunk;
    // A chunk without geometry still counts when it draws a model or runs a
    // draw callback: such records at the start of a frame are kept too.
    const bool openHoldsSomething = open.primitiveCount || open.model || open.draw;
    // Records with equal keys extend the same chunk, so their states are set once and they draw in
    // one call.
    if (open.key() != next.key()) {
        if (openHoldsSomething)
            closeChunk(next);
        else
            startChunk(next);
    }

    if (record.model) {
        // Model records add no geometry: the chunk only takes the block's first corner colour, or
        // opaque white without a block.
        m_openChunk.modelColor = block ? block->vertices[0].color : 0xFFFFFFFFu;
        return;
    }
    if (record.draw || !block)
        return;

    // A 255-cell grid needs 256 * 256 = 65536 vertices, exactly one chunk's limit, so any grid
    // fits a fresh chunk. Its index count is 6 * 255 * 255 = 390150.
    const uint32_t cells = std::clamp<uint32_t>(block->m_multiplier, 1, maxCells);
    const uint32_t vertices = (cells + 1) * (cells + 1);
    const uint32_t indices = 6 * cells * cells;
    // The chunk is split before it would pass 65536 vertices, since its 16-bit indices count from
    // its first vertex.
    if (m_openChunk.vertexCount + vertices > maxChunkVertices)
        closeChunk(next);
    // Growth is tried only when the record would overflow; if growth fails the record is dropped,
    // but a chunk split above stays.
    if ((uint64_t(m_vertexCursor) + vertices > m_vertexCapacity ||
         uint64_t(m_indexCursor) + indices > m_indexCapacity) &&
        !growFrameBuffers(vertices, indices))
        return;
    if (cells == 1) {
        cDrawChunk& chunk = m_openChunk;
        // The quad's base is its offset within the chunk, not in the buffer.
        writeQuad(*block, reinterpret_cast<cSpriteVertex*>(m_vertexWrite) + m_vertexCursor,
                  m_indexWrite + m_indexCursor, m_vertexCursor - chunk.firstVertex);
        chunk.primitiveCount += 2;
        chunk.vertexCount += 4;
        m_indexCursor += 6;
        m_vertexCursor += 4;
        return;
    }
    writeGrid(*block, record.textures[0] != nullptr, record.textures[1] != nullptr, cells);
}

void cGraphics::writeGrid(const cRenderBlock& block, bool layer0, bool layer1, uint32_t cells)
{
    float px[4], py[4];
    cornersOnScreen(block, px, py);
    const float z = depthOfKey(block.depthKey);
    const cTexCoords& t0 = block.texCoords[0];
    const cTexCoords& t1 = block.texCoords[1];
    cDrawChunk& chunk = m_openChunk;
    // The grid's vertices follow on from the chunk's earlier ones; base is where they start within
    // it.
    const uint32_t base = m_vertexCursor - chunk.firstVertex;
    std::byte* out = m_vertexWrite + size_t(m_vertexCursor) * sizeof(cSpriteVertex);
    uint16_t* index = m_indexWrite + m_indexCursor;

    const float n = static_cast<float>(cells);
    const cCornerColors colors(block.vertices);
    // Rows run top to bottom with t and columns left to right with s; each position is found by
    // interpolating along the top and bottom edges, then between them, so skewed corners give a
    // bilinear patch.
    for (uint32_t r = 0; r <= cells; ++r) {
        const float t = static_cast<float>(r) / n;
        for (uint32_t c = 0; c <= cells; ++c) {
            const float s = static_cast<float>(c) / n;
            const float topX = px[0] + (px[1] - px[0]) * s, bottomX = px[2] + (px[3] - px[2]) * s;
            const float topY = py[0] + (py[1] - py[0]) * s, bottomY = py[2] + (py[3] - py[2]) * s;
            // Missing layers keep zero coordinates, unlike writeQuad, which copies them anyway.
            cSpriteVertex v{topX + (bottomX - topX) * t, topY + (bottomY - topY) * t, z, colors.at(s, t), 0, 0, 0, 0};
            if (layer0) {
                v.u0 = t0.left + (t0.right - t0.left) * s;
                v.v0 = t0.top + (t0.bottom - t0.top) * t;
            }
            if (layer1) {
                v.u1 = t1.left + (t1.right - t1.left) * s;
                v.v1 = t1.top + (t1.bottom - t1.top) * t;
            }
            storeVertex(out, v);
            out += sizeof(cSpriteVertex);
        }
    }
    for (uint32_t r = 0; r < cells; ++r) {
        for (uint32_t c = 0; c < cells; ++c) {
            // a is a cell's top-left vertex and b the one below it. With 2 cells, row 1, column 0:
            // a = base + 3 and b = base + 6, giving a, b, a+1, a+1, b, b+1, the same winding as
            // writeQuad.
            const uint32_t a = base + r * (cells + 1) + c, b = a + cells + 1;
            index[0] = static_cast<uint16_t>(a);
            index[1] = static_cast<uint16_t>(b);
            index[2] = static_cast<uint16_t>(a + 1);
            index[3] = static_cast<uint16_t>(a + 1);
            index[4] = static_cast<uint16_t>(b);
            index[5] = static_cast<uint16_t>(b + 1);
            index += 6;
        }
    }
    const uint32_t vertices = (cells + 1) * (cells + 1);
    chunk.primitiveCount += 2 * cells * cells;
    chunk.vertexCount += vertices;
    m_indexCursor += 6 * cells * cells;
    m_vertexCursor += vertices;
}

void cGraphics::drawRecords(const cFramePlan& plan)
{
    // An empty box list tells drawPieces to set no scissor.
    const std::span<const platform::PixelBox> boxes = plan.whole ? std::span<const platform::PixelBox>{} : plan.boxes();
    platform::cDevice& device = *m_device;
    device.setTexture(0, nullptr);
    device.setTexture(1, nullptr);
    // A texture that no chunk can hold: after a callback every stage is set again.
    const platform::cTexture* const unknown = reinterpret_cast<const platform::cTexture*>(&m_openChunk);
    const platform::cTexture* current[2] = {nullptr, nullptr};

    for (uint32_t at = 0; at < m_chunks.size(); ++at) {
        const cDrawChunk& chunk = m_chunks[at];
        // The whole chunk, or its pieces in the boxes it reaches into.
        const cFramePlan::cPiece whole{0, chunk.firstIndex, chunk.primitiveCount};
        // A whole frame draws each chunk once from its first index; otherwise the plan lists the
        // pieces that fall in boxes.
        const std::span<const cFramePlan::cPiece> pieces =
            plan.whole ? std::span<const cFramePlan::cPiece>(&whole, 1) : plan.pieces(at);
        // Chunks that reach no box are skipped before their states are set.
        if (pieces.empty())
            continue;
        setChunkStates(chunk, current);
        if (chunk.preDraw)
            chunk.preDraw(&device);
        drawPieces(chunk, pieces, boxes);
        // A preDraw callback may change any state, so the recorded standard states are applied
        // again after the chunk.
        if (chunk.preDraw)
            device.applyStateBlock(m_standardStates);
        if (chunk.preDraw || chunk.draw)
            current[0] = current[1] = unknown;
    }
}

void cGraphics::setChunkStates(const cDrawChunk& chunk, const platform::cTexture* (&current)[2])
{
    platform::cDevice& device = *m_device;
    const uint32_t flags = chunk.flags;
    // The overlay blend multiplies the target by the source colour, darkening what lies below.
    if (flags & (spriteOverlay | spriteOverlayLess1))
        device.setBlendFactors(platform::BlendFactor::destColor, platform::BlendFactor::srcAlpha);
    else
        device.setBlendFactors(platform::BlendFactor::srcAlpha, platform::BlendFactor::invSrcAlpha);
    const bool blended = !(flags & spriteAlphaless);
    device.setAlphaBlend(blended);
    // Under the plain blend a pixel of alpha 0 leaves the target as it was, so
    // the test only matters where depth is written or the blend multiplies.
    const bool writesDepth = (flags & spriteWriteToStencil) || (chunk.model && !(flags & spriteUseStencil));
    const bool multiplies = flags & (spriteOverlay | spriteOverlayLess1);
    // The alpha test also runs where callbacks may change the blend or depth.
    device.setAlphaTest(blended && (writesDepth || multiplies || chunk.preDraw || chunk.draw));
    // Mask writers pass the depth test in every case and write depth; mask users draw only where
    // the depth equals what the mask wrote, with no write; models compare with greater-or-equal
    // and write.
    if (flags & spriteWriteToStencil) {
        device.setDepthTest(true);
        device.setDepthFunc(platform::CompareFunc::always);
        device.setDepthWrite(true);
    } else if (flags & spriteUseStencil) {
        device.setDepthTest(true);
        device.setDepthFunc(platform::CompareFunc::equal);
        device.setDepthWrite(false);
    } else if (chunk.model) {
        device.setDepthTest(true);
        device.setDepthFunc(platform::CompareFunc::greaterEqual);
        device.setDepthWrite(true);
    } else {
        device.setDepthTest(false);
        device.setDepthWrite(false);
    }
    const platform::TextureFilter filter =
        (flags & spriteUseFiltering) ? platform::TextureFilter::linear : platform::TextureFilter::point;
    for (uint32_t stage = 0; stage < 2; ++stage)
        if (chunk.textures[stage])
            device.setFilter(stage, filter, filter);

    const uint32_t shader = chunk.shader;
    if (shader) {
        device.setVertexShader(shader);
        // Shader register 0 and the three after it get the transposed view-projection; the chunk's
        // own constants go to the registers they name.
        device.setVertexShaderConstant(0, &m_viewProjectionTransposed.m[0][0], 4);
        if (chunk.shaderConstants)
            for (const cShaderConstant& constant : *chunk.shaderConstants)
                device.setVertexShaderConstant(constant.reg, constant.data, constant.count);
    } else {
        device.setVertexShader(0);
        device.setVertexFormat(platform::vfSprite);
    }

    for (uint32_t stage = 0; stage < 2; ++stage) {
        // A texture is bound only when it differs from the stage's current one, which saves calls
        // between chunks sharing a texture.
        if (chunk.textures[stage] != current[stage]) {
            device.setTexture(stage, chunk.textures[stage]);
            current[stage] = chunk.textures[stage];
        }
    }
    // The second stage modulates only when the chunk has a second texture; otherwise its colour is
    // disabled.
    device.setColorOp(1, chunk.textures[1] ? platform::TextureOp::modulate : platform::TextureOp::disable);
}

void cGraphics::drawPieces(const cDrawChunk& chunk, std::span<const cFramePlan::cPiece> pieces,
                           std::span<const platform::PixelBox> boxes)
{
    platform::cDevice& device = *m_device;
    // Boxes do not share pixels: each chunk drawn box by box keeps every pixel's layers in order.
    for (const cFramePlan::cPiece& piece : pieces) {
        // piece.box indexes the plan's boxes; clipping a chunk to one box at a time keeps it
        // within the pixels that box redraws.
        if (!boxes.empty())
            device.setScissor(boxes[piece.box].left, boxes[piece.box].top, boxes[piece.box].width,
                              boxes[piece.box].height);
        if (chunk.draw) {
            chunk.draw(&device);
        } else if (chunk.model) {
            drawModelChunk(chunk);
        } else if (piece.triangles) {
            // The chunk's first vertex is passed as the base, which is why its 16-bit indices
            // count from zero.
            device.setIndices(m_indexBuffer.get(), chunk.firstVertex);
            device.setStreamSource(m_vertexBuffer.get(), sizeof(cSpriteVertex));
            device.drawIndexed(platform::PrimitiveType::triangleList, 0, chunk.vertexCount, piece.firstIndex,
                               piece.triangles);
        }
    }
}

void cGraphics::drawEveryChunkKind(const platform::cTexture& texture)
{
    // The kinds pictures are drawn with: plain, filtered and multiplied, each
    // with and without the draw modes' state callbacks. Fully transparent, and
    // the next frame drawn clears the target.
    const uint32_t flagSets[] = {0u, spriteUseFiltering, spriteOverlay};
    // drawModeCallback supplies the states that each mode sets up before drawing.
    const cDeviceCallback callbacks[] = {nullptr, drawModeCallback(eDrawMode::vertexColorShape),
                                         drawModeCallback(eDrawMode::halfAlphaCutout)};
    // Nine chunks of one quad each, so the buffers must hold 36 vertices and 54 indices.
    constexpr uint32_t kinds = std::size(flagSets) * std::size(callbacks);
    if (!m_vertexBuffer || !m_indexBuffer || m_vertexCapacity < 4 * kinds || m_indexCapacity < 6 * kinds)
        return;
    // Opening the buffers clears the chunk list and the cursors, and discards any held, unsent
    // frame.
    if (!openFrameBuffers())
        return;
    for (uint32_t flags : flagSets) {
        for (cDeviceCallback callback : callbacks) {
            cDrawChunk chunk;
            chunk.textures[0] = &texture;
            chunk.flags = flags;
            chunk.preDraw = callback;
            chunk.firstIndex = m_indexCursor;
            chunk.firstVertex = m_vertexCursor;
            chunk.vertexCount = 4;
            chunk.primitiveCount = 2;
            cSpriteVertex* v = reinterpret_cast<cSpriteVertex*>(m_vertexWrite) + m_vertexCursor;
            const float corners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
            // A one-pixel quad at the corner, shifted half a pixel to cover pixel (0, 0). Colour 0
            // gives alpha 0, so nothing visible is written.
            for (int i = 0; i < 4; ++i)
                storeVertex(reinterpret_cast<std::byte*>(v + i),
                            {corners[i][0] - 0.5f, corners[i][1] - 0.5f, depthOfKey(0), 0u, 0.0f, 0.0f, 0.0f, 0.0f});
            // The list counts from each chunk's first vertex, as writeQuad does with base 0.
            const uint16_t list[6] = {0, 2, 1, 1, 2, 3};
            std::memcpy(m_indexWrite + m_indexCursor, list, sizeof list);
            m_vertexCursor += 4;
            m_indexCursor += 6;
            m_chunks.push_back(chunk);
        }
    }
    unlockFrameBuffers();
    platform::cDevice& device = *m_device;
    device.beginScene();
    drawRecords(cFramePlan{});
    device.endScene();
    // Callbacks and chunk states are undone, so the next frame starts from the standard states.
    device.applyStateBlock(m_standardStates);
    m_chunks.clear();
    m_vertexCursor = 0;
    m_indexCursor = 0;
    // The target was written outside any frame, so the presenter and the next frame treat the
    // whole picture as changed.
    m_presenter->drewWhole();
    m_redraw.drawNextWhole();
}

void cGraphics::setupStandardStates()
{
    platform::cDevice& device = *m_device;
    // Any earlier block is deleted first, so after a reset only one recorded block exists.
    if (m_standardStates)
        device.deleteStateBlock(m_standardStates);
    device.beginStateBlock();
    device.setAlphaBlend(true);
    device.setAlphaTest(true);
    device.setBlendFactors(platform::BlendFactor::srcAlpha, platform::BlendFactor::invSrcAlpha);
    // Pixels of alpha 0 fail the test and leave the target and depth untouched.
    device.setAlphaFunc(platform::CompareFunc::greater);
    device.setAlphaRef(0);
    device.setBlendOp(platform::BlendOp::add);
    device.setLighting(false);
    device.setCullMode(platform::CullMode::none);

    device.setTexCoordIndex(0, 0);
    device.setColorOp(0, platform::TextureOp::modulate);
    device.setColorArgs(0, platform::TextureArg::texture, platform::TextureArg::diffuse);
    device.setAlphaOp(0, platform::TextureOp::modulate);
    device.setAlphaArgs(0, platform::TextureArg::texture, platform::TextureArg::diffuse);
    device.setAddress(0, platform::TextureAddress::wrap, platform::TextureAddress::wrap);

    device.setTexCoordIndex(1, 1);
    // Stage 1 colour starts disabled; setChunkStates turns it on for chunks that have a second
    // texture.
    device.setColorOp(1, platform::TextureOp::disable);
    device.setAlphaOp(1, platform::TextureOp::modulate);
    device.setColorArgs(1, platform::TextureArg::texture, platform::TextureArg::current);
    device.setAlphaArgs(1, platform::TextureArg::texture, platform::TextureArg::current);
    device.setAddress(1, platform::TextureAddress::wrap, platform::TextureAddress::wrap);

    // Top at 0 and bottom at the height, so y grows downward in pixels, matching the corners
    // computed in cornersOnScreen.
    m_projection = platform::matrixOrthoOffCenterLH(0.0f, static_cast<float>(m_width), static_cast<float>(m_height),
                                                    0.0f, m_nearPlane, m_farPlane);
    m_view = platform::matrixIdentity();
    device.setTransform(platform::TransformKind::projection, m_projection);
    device.setTransform(platform::TransformKind::view, m_view);
    device.setTransform(platform::TransformKind::world, platform::matrixIdentity());
    // Transposed for the shader constants, which take it in the opposite row order from the fixed
    // transforms.
    m_viewProjectionTransposed = platform::matrixTranspose(platform::matrixMultiply(m_view, m_projection));
    device.setMaterial(m_material);
    m_standardStates = device.endStateBlock();
    device.applyStateBlock(m_standardStates);

    // Set after the block has ended, so it is not part of what applyStateBlock restores.
    device.setLight(platform::Light{});
}
