/*
 * Turns draw records into sprite vertices and 16-bit indices written straight into locked GPU
 * buffers, and groups them into draw chunks that share textures, model, flags and shader. A frame
 * runs open(), then add() per record, then close(), then either unlock(), which sends what was
 * written, or holdUnsent(), whose counts sendUnsent() sends later. While writing, grow() swaps in
 * buffers of doubled size when a frame outgrows them; noteUse() and shrink() bring them back down
 * after a long run of small frames. writeQuads() is a separate path that fills the buffers with
 * one unit quad per given chunk.
 */
#include "engine/graphics/cRecordBatch.h"

#include "engine/graphics/cShaderResource.h"
#include "engine/graphics/cTextureResource.h"
#include "platform/gpu/cVertexBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The 32-byte sprite vertex: position, diffuse colour, two texture-coordinate sets.
struct cSpriteVertex {
    float x, y, z;
    uint32_t color;
    // u0, v0 belong to texture layer 0 and u1, v1 to layer 1.
    float u0, v0, u1, v1;
};
// Reordering or adding fields breaks the build here, since the layout must match the size and
// texture-coordinate offset declared elsewhere.
static_assert(sizeof(cSpriteVertex) == spriteVertexBytes && offsetof(cSpriteVertex, u0) == spriteTexCoordsAt);

// 16-bit indices count from the chunk's first vertex, so a chunk holds at most this many.
constexpr uint32_t maxChunkVertices = 65536;
// Cells per side that still fit one chunk.
constexpr uint32_t maxCells = 255;
// The frame buffers grow up to this many vertices, then further sprites are dropped.
constexpr uint32_t maxFrameVertices = 1u << 22;
// The cap on reserve(): 65536 sprites give 262144 vertices and 393216 indices.
constexpr uint32_t maxReservedSprites = 1u << 16;
// Frames after which buffers grown for a large frame may shrink back.
constexpr uint32_t shrinkAfterFrames = 600;

// z = -16384 - 2 x key, exact: the key sits in the mantissa of -16384.0.
float depthOfKey(int32_t key)
{
    // Keys below 0 act as 0 and keys above maxDepthKey act as maxDepthKey. Floats in [16384,
    // 32768) step by 1/512, so 1 << 10 in the mantissa adds 2. Example: key 3 sets bits 3072 over
    // -16384.0, giving z = -16390.
    const uint32_t k = static_cast<uint32_t>(std::clamp<int32_t>(key, 0, maxDepthKey));
    return std::bit_cast<float>((k << 10) | std::bit_cast<uint32_t>(-16384.0f));
}

// The four corner colours, channel by channel, blended bilinearly at (s, t).
class cCornerColors {
public:
    explicit cCornerColors(const cRenderVertex (&corners)[4])
    {
        // Four equal corners skip the blend, so a flat colour comes back bit for bit, without
        // rounding.
        m_uniform = corners[0].color == corners[1].color && corners[0].color == corners[2].color &&
                    corners[0].color == corners[3].color;
        m_color = corners[0].color;
        // Channel ch is byte ch of the colour, lowest byte first.
        for (int i = 0; i < 4; ++i)
            for (int ch = 0; ch < 4; ++ch)
                m_channels[i][ch] = static_cast<float>((corners[i].color >> (8 * ch)) & 255u);
    }
    uint32_t at(float s, float t) const
    {
        if (m_uniform)
            return m_color;
        // The weights sum to 1, and the added 0.5 rounds before truncation. Example: at s = t =
        // 0.5 with a channel of 0, 0, 255, 255 at the corners, c = 127.5 + 0.5 = 128.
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
    // Each corner's position is its vertex plus its offset.
    const cFour x = cFour{v[0].x, v[1].x, v[2].x, v[3].x} + cFour{o[0].x, o[1].x, o[2].x, o[3].x};
    const cFour y = cFour{v[0].y, v[1].y, v[2].y, v[3].y} + cFour{o[0].y, o[1].y, o[2].y, o[3].y};
    const float(&m)[3][3] = block.transform;
    // m[2] is the translation row. The screen shift comes after it and half a pixel is taken off,
    // so a corner that lands on 10 becomes 9.5.
    const cFour outX = x * m[0][0] + y * m[1][0] + m[2][0] + block.screenShift.x - 0.5f;
    const cFour outY = x * m[0][1] + y * m[1][1] + m[2][1] + block.screenShift.y - 0.5f;
    // The vector is 16 bytes, the size of each output array.
    std::memcpy(px, &outX, sizeof px);
    std::memcpy(py, &outY, sizeof py);
}

// The common case: the four corners as they are, stored field by field straight
// into the buffer. A missing layer's coordinates are written too: nothing reads
// them, and writing them keeps this path free of branches.
inline void writeQuad(const cRenderBlock& block, cSpriteVertex* v, uint16_t* index, uint32_t base)
{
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
    // Vertices 0 and 1 form the top row and 2 and 3 the bottom, giving triangles (0, 2, 1) and (1,
    // 2, 3). base counts from the chunk's first vertex so that it fits 16 bits; with base 8 the
    // list is 8, 10, 9, 9, 10, 11.
    const uint16_t a = static_cast<uint16_t>(base), b = static_cast<uint16_t>(base + 2);
    index[0] = a;
    index[1] = b;
    index[2] = static_cast<uint16_t>(a + 1);
    index[3] = static_cast<uint16_t>(a + 1);
    index[4] = b;
    index[5] = static_cast<uint16_t>(b + 1);
}

void storeVertex(std::byte* at, const cSpriteVertex& v)
{
    // A byte copy, so the destination needs neither a cSpriteVertex object nor its alignment.
    std::memcpy(at, &v, sizeof v);
}

} // namespace

cRecordBatch::cRecordBatch() = default;
cRecordBatch::~cRecordBatch() = default;

void cRecordBatch::reserve(uint32_t sprites, bool buffers)
{
    // Drops both buffers, the chunks and any held counts before the new sizes are set.
    release();
    // Clamping to at least 1 keeps both capacities above zero, which grow()'s doubling needs.
    m_sprites = std::clamp<uint32_t>(sprites, 1, maxReservedSprites);
    m_vertexCapacity = 4 * m_sprites;
    m_indexCapacity = 6 * m_sprites;
    // With buffers false, only the sizes are set, and create() has to run before open() locks
    // anything.
    if (buffers)
        create();
    m_peakVertices = m_peakIndices = 0;
    m_smallFrames = 0;
}

void cRecordBatch::create()
{
    m_indexBuffer = std::make_unique<platform::cIndexBuffer>(m_indexCapacity);
    m_vertexBuffer = std::make_unique<platform::cVertexBuffer>(size_t(m_vertexCapacity) * sizeof(cSpriteVertex));
}

void cRecordBatch::release()
{
    m_unsentVertices = m_unsentIndices = 0;
    m_indexBuffer.reset();
    m_vertexBuffer.reset();
    m_chunks.clear();
}

bool cRecordBatch::noteUse()
{
    // After a run of frames that each used a quarter or less of buffers grown
    // past the reserve: back to the reserve, or to twice what those frames used.
    const bool grown = m_vertexCapacity > 4 * m_sprites || m_indexCapacity > 6 * m_sprites;
    // A frame is small when it wrote a quarter or less of each capacity: 4000 vertices or fewer in
    // a 16000-vertex buffer.
    const bool small =
        uint64_t(m_vertexCursor) * 4 <= m_vertexCapacity && uint64_t(m_indexCursor) * 4 <= m_indexCapacity;
    if (!grown || !small) {
        m_peakVertices = m_peakIndices = 0;
        m_smallFrames = 0;
        return false;
    }
    m_peakVertices = std::max(m_peakVertices, m_vertexCursor);
    m_peakIndices = std::max(m_peakIndices, m_indexCursor);
    // Only an unbroken run counts, because any other frame resets the count above. Example: a
    // reserve of 4000 vertices grown to 16000 returns true on the 600th small frame in a row.
    return ++m_smallFrames >= shrinkAfterFrames;
}

void cRecordBatch::shrink()
{
    // Starting from the reserve, doubling continues until the size holds twice the peak. A reserve
    // of 4000 with a peak of 3000 needs 6000, so it becomes 8000.
    uint32_t vertices = 4 * m_sprites, indices = 6 * m_sprites;
    while (vertices < 2 * m_peakVertices)
        vertices *= 2;
    while (indices < 2 * m_peakIndices)
        indices *= 2;
    // release() also clears the chunks and frees the memory that the write pointers point into, so
    // this can only run between frames.
    release();
    m_vertexCapacity = vertices;
    m_indexCapacity = indices;
    create();
    m_peakVertices = m_peakIndices = 0;
    m_smallFrames = 0;
}

bool cRecordBatch::open()
{
    const auto indices = m_indexBuffer->lock();
    const auto vertices = m_vertexBuffer->lock();
    // If either lock gives no memory, both buffers are unlocked and the frame writes nothing.
    if (indices.empty() || vertices.empty()) {
        m_indexBuffer->unlock();
        m_vertexBuffer->unlock();
        return false;
    }
    m_indexWrite = indices.data();
    m_vertexWrite = vertices.data();
    m_unsentVertices = m_unsentIndices = 0;
    m_chunks.clear();
    m_openChunk = cDrawChunk{};
    m_vertexCursor = 0;
    m_indexCursor = 0;
    return true;
}

void cRecordBatch::close()
{
    // An open chunk with no triangles and no model is dropped, such as the one left by
    // startChunk() when no geometry followed.
    if (m_openChunk.primitiveCount || m_openChunk.model)
        m_chunks.push_back(m_openChunk);
}

void cRecordBatch::unlock()
{
    // Only what the frame wrote goes to GL.
    m_indexBuffer->unlock(m_indexCursor);
    // The index count is in indices; the vertex length is in bytes.
    m_vertexBuffer->unlock(size_t(m_vertexCursor) * sizeof(cSpriteVertex));
    m_indexWrite = nullptr;
    m_vertexWrite = nullptr;
}

void cRecordBatch::holdUnsent()
{
    // These counts let sendUnsent() send this frame's records once the buffers are relocked.
    m_unsentVertices = m_vertexCursor;
    m_unsentIndices = m_indexCursor;
    // Nothing sent: until the records are, draws from the buffers find no indices.
    m_indexBuffer->unlock(0);
    m_vertexBuffer->unlock(0);
    m_indexWrite = nullptr;
    m_vertexWrite = nullptr;
}

void cRecordBatch::sendUnsent()
{
    if (m_unsentIndices == 0 && m_unsentVertices == 0)
        return;
    // The buffers still hold the records the last frame wrote.
    if (m_indexBuffer && !m_indexBuffer->lock().empty())
        m_indexBuffer->unlock(m_unsentIndices);
    if (m_vertexBuffer && !m_vertexBuffer->lock().empty())
        m_vertexBuffer->unlock(size_t(m_unsentVertices) * sizeof(cSpriteVertex));
    // The counts are cleared even when a lock gave no memory, so a held frame is sent at most
    // once.
    m_unsentVertices = m_unsentIndices = 0;
}

void cRecordBatch::rewind()
{
    // Only the cursors are reset; the chunks stay, unlike with clear().
    m_vertexCursor = 0;
    m_indexCursor = 0;
}

void cRecordBatch::clear()
{
    m_chunks.clear();
    rewind();
}

cRedraw::cRecords cRecordBatch::records() const
{
    // The write pointers are set only between open() and unlock() or holdUnsent(); after those
    // calls they are null.
    return {m_chunks, m_vertexWrite, m_vertexCursor, m_indexWrite, m_indexCursor};
}

uint32_t cRecordBatch::triangles() const
{
    uint32_t triangles = 0;
    // Model chunks are skipped: the meshes draw their own triangles.
    for (const cDrawChunk& chunk : m_chunks)
        if (!chunk.model)
            triangles += chunk.primitiveCount;
    return triangles;
}

uint32_t cRecordBatch::writableIndexCapacity() const
{
    // While the index buffer is locked, or there is none, only the indices written so far count.
    return m_indexBuffer && !m_indexBuffer->isLocked() ? m_indexCapacity : m_indexCursor;
}

bool cRecordBatch::grow(uint32_t vertices, uint32_t indices)
{
    // The work is done in 64 bits so that doubling cannot wrap. Example: 4000 vertices with a
    // cursor of 3990 and 36 more needed gives 8000.
    uint64_t vertexCapacity = m_vertexCapacity, indexCapacity = m_indexCapacity;
    while (vertexCapacity < uint64_t(m_vertexCursor) + vertices)
        vertexCapacity *= 2;
    while (indexCapacity < uint64_t(m_indexCursor) + indices)
        indexCapacity *= 2;
    // Past the frame limit nothing changes, and the caller drops the sprite.
    if (vertexCapacity > maxFrameVertices || indexCapacity > uint64_t(maxFrameVertices) * 6)
        return false;

    if (vertexCapacity != m_vertexCapacity) {
        auto grown = std::make_unique<platform::cVertexBuffer>(size_t(vertexCapacity) * sizeof(cSpriteVertex));
        const auto bytes = grown->lock();
        // The written part is copied before the old buffer is unlocked, while the old write
        // pointer is still valid.
        std::memcpy(bytes.data(), m_vertexWrite, size_t(m_vertexCursor) * sizeof(cSpriteVertex));
        // The old buffer is unlocked with nothing sent and then freed, and writing carries on in
        // the new one.
        m_vertexBuffer->unlock(0);
        m_vertexBuffer = std::move(grown);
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

void cRecordBatch::closeChunk(const cDrawChunk& next)
{
    // The chunk is pushed as it stands, so its counts and first index are final.
    m_chunks.push_back(m_openChunk);
    startChunk(next);
}

void cRecordBatch::startChunk(const cDrawChunk& next)
{
    m_openChunk = next;
    // Each chunk records where its own indices and vertices start, so its 16-bit indices count
    // from firstVertex.
    m_openChunk.firstIndex = m_indexCursor;
    m_openChunk.firstVertex = m_vertexCursor;
}

void cRecordBatch::add(const cDrawRecord& record)
{
    const cRenderBlock* block = record.block;
    // The chunk the record belongs to, before any geometry.
    cDrawChunk next;
    // These fields make up the chunk key. Records whose keys match share one chunk and one draw.
    next.textures[0] = record.textures[0] ? record.textures[0]->getTexture() : nullptr;
    next.textures[1] = record.textures[1] ? record.textures[1]->getTexture() : nullptr;
    next.model = record.model;
    next.modelInstance = record.modelInstance;
    next.flags = record.flags;
    next.shader = block && block->shader ? block->shader->getHandle() : 0;
    next.shaderConstants = block ? block->shaderConstants : nullptr;

    const cDrawChunk& open = m_openChunk;
    // A chunk without geometry still counts when it draws a model: such records at the start
    // of a frame are kept too.
    const bool openHoldsSomething = open.primitiveCount || open.model;
    // An open chunk that holds nothing is replaced rather than pushed, so no empty chunks pile up.
    if (open.key() != next.key()) {
        if (openHoldsSomething)
            closeChunk(next);
        else
            startChunk(next);
    }

    if (record.model) {
        // The first vertex colour becomes the tint. White, the fallback, is the colour
        // drawModelChunk treats as untinted.
        m_openChunk.modelColor = block ? block->vertices[0].color : 0xFFFFFFFFu;
        return;
    }
    if (!block)
        return;

    // Capping at 255 cells keeps a grid within one chunk: 256 × 256 = 65536 vertices, exactly
    // maxChunkVertices.
    const uint32_t cells = std::clamp<uint32_t>(block->m_multiplier, 1, maxCells);
    const uint32_t vertices = (cells + 1) * (cells + 1);
    const uint32_t indices = 6 * cells * cells;
    // A new chunk with the same key starts here, so the indices begin again from 0.
    if (m_openChunk.vertexCount + vertices > maxChunkVertices)
        closeChunk(next);
    // If the buffers cannot grow, the sprite is dropped with nothing written.
    if ((uint64_t(m_vertexCursor) + vertices > m_vertexCapacity ||
         uint64_t(m_indexCursor) + indices > m_indexCapacity) &&
        !grow(vertices, indices))
        return;
    if (cells == 1) {
        cDrawChunk& chunk = m_openChunk;
        writeQuad(*block, reinterpret_cast<cSpriteVertex*>(m_vertexWrite) + m_vertexCursor,
                  m_indexWrite + m_indexCursor, m_vertexCursor - chunk.firstVertex);
        chunk.primitiveCount += 2;
        chunk.vertexCount += 4;
        m_indexCursor += 6;
        m_vertexCursor += 4;
        return;
    }
    // The layer flags keep texture coordinates at 0 for a texture the record lacks.
    writeGrid(*block, record.textures[0] != nullptr, record.textures[1] != nullptr, cells);
}

void cRecordBatch::writeGrid(const cRenderBlock& block, bool layer0, bool layer1, uint32_t cells)
{
    float px[4], py[4];
    cornersOnScreen(block, px, py);
    const float z = depthOfKey(block.depthKey);
    const cTexCoords& t0 = block.texCoords[0];
    const cTexCoords& t1 = block.texCoords[1];
    cDrawChunk& chunk = m_openChunk;
    // The grid's first vertex, relative to the chunk.
    const uint32_t base = m_vertexCursor - chunk.firstVertex;
    std::byte* out = m_vertexWrite + size_t(m_vertexCursor) * sizeof(cSpriteVertex);
    uint16_t* index = m_indexWrite + m_indexCursor;

    const float n = static_cast<float>(cells);
    const cCornerColors colors(block.vertices);
    for (uint32_t r = 0; r <= cells; ++r) {
        // t runs from 0 at the top edge to 1 at the bottom, and s from left to right. Position,
        // colour and coordinates are each blended bilinearly from the four corners.
        const float t = static_cast<float>(r) / n;
        for (uint32_t c = 0; c <= cells; ++c) {
            const float s = static_cast<float>(c) / n;
            const float topX = px[0] + (px[1] - px[0]) * s, bottomX = px[2] + (px[3] - px[2]) * s;
            const float topY = py[0] + (py[1] - py[0]) * s, bottomY = py[2] + (py[3] - py[2]) * s;
            // The position lies t of the way from the point s along the top edge to the point s
            // along the bottom edge.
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
            // a is the cell's top-left vertex and b the one below it. With 2 cells, cell (1, 0)
            // has a = base + 3 and b = base + 6.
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
    // Example: 2 cells give 9 vertices, 24 indices and 8 triangles.
    const uint32_t vertices = (cells + 1) * (cells + 1);
    chunk.primitiveCount += 2 * cells * cells;
    chunk.vertexCount += vertices;
    m_indexCursor += 6 * cells * cells;
    m_vertexCursor += vertices;
}

bool cRecordBatch::writeQuads(std::span<const cDrawChunk> keys, const platform::cTexture& texture)
{
    // open() clears the chunks, so what was recorded before is lost. Every key needs room for 4
    // vertices and 6 indices.
    if (!ready() || m_vertexCapacity < 4 * keys.size() || m_indexCapacity < 6 * keys.size() || !open())
        return false;
    // Each key becomes its own chunk, copied, with the given texture in layer 0.
    for (cDrawChunk chunk : keys) {
        chunk.textures[0] = &texture;
        chunk.firstIndex = m_indexCursor;
        chunk.firstVertex = m_vertexCursor;
        chunk.vertexCount = 4;
        chunk.primitiveCount = 2;
        cSpriteVertex* v = reinterpret_cast<cSpriteVertex*>(m_vertexWrite) + m_vertexCursor;
        // A unit square from -0.5 to 0.5 at the depth of key 0, with colour and texture
        // coordinates all 0.
        const float corners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
        for (int i = 0; i < 4; ++i)
            storeVertex(reinterpret_cast<std::byte*>(v + i),
                        {corners[i][0] - 0.5f, corners[i][1] - 0.5f, depthOfKey(0), 0u, 0.0f, 0.0f, 0.0f, 0.0f});
        // These indices are relative to the chunk's own firstVertex, the same for every quad.
        const uint16_t list[6] = {0, 2, 1, 1, 2, 3};
        std::memcpy(m_indexWrite + m_indexCursor, list, sizeof list);
        m_vertexCursor += 4;
        m_indexCursor += 6;
        m_chunks.push_back(chunk);
    }
    // The chunks go straight to the buffers: close() is not needed, since no open chunk is used.
    unlock();
    return true;
}
