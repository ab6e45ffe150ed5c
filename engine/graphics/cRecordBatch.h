#pragma once
// The frame's records as the device draws them: each record's quad (or grid) written into the
// frame's vertex and index buffers, and records in a row that share a chunk's key made one chunk.
#include "engine/records/cDrawChunk.h"
#include "engine/records/cDrawRecord.h"
#include "engine/redraw/cRedraw.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {
class cTexture;
class cVertexBuffer;
class cIndexBuffer;
} // namespace platform

class cRecordBatch {
public:
    cRecordBatch();
    ~cRecordBatch();

    // Buffers for this many sprites (4 vertices and 6 indices each); made only with buffers on,
    // which needs a current device.
    void reserve(uint32_t sprites, bool buffers);
    void release();
    bool ready() const { return m_vertexBuffer && m_indexBuffer; }

    // Locks both buffers to be written from their start, with no chunk; false (neither left
    // locked) when one cannot be.
    bool open();
    void add(const cDrawRecord& record);
    // The open chunk joins the list when it holds something.
    void close();
    // Sends what the frame wrote to GL.
    void unlock();
    // Unlocks both buffers without handing GL what the frame wrote; sent by sendUnsent, or never
    // when the next frame comes first.
    void holdUnsent();
    void sendUnsent();
    // The cursors back to the buffers' start (the frame ended).
    void rewind();
    // Notes the frame's buffer use; true when, after a while of small frames, buffers grown for
    // a large frame are to shrink back (shrink).
    bool noteUse();
    void shrink();
    // One transparent quad with each of the chunk keys in the list, in buffers sent to GL;
    // false when the buffers cannot take them. Dropped again by clear().
    bool writeQuads(std::span<const cDrawChunk> keys, const platform::cTexture& texture);
    void clear();

    cRedraw::cRecords records() const;
    std::span<const cDrawChunk> chunks() const { return m_chunks; }
    // The sprites' triangles of the closed chunks (a model's are not counted).
    uint32_t triangles() const;
    uint32_t indexCount() const { return m_indexCursor; }
    // Room for more indices from the frame's own on, when the index buffer can be written.
    uint32_t writableIndexCapacity() const;
    uint32_t vertexCapacity() const { return m_vertexCapacity; }
    platform::cVertexBuffer* vertexBuffer() const { return m_vertexBuffer.get(); }
    platform::cIndexBuffer* indexBuffer() const { return m_indexBuffer.get(); }

private:
    void create();
    bool grow(uint32_t vertices, uint32_t indices);
    void closeChunk(const cDrawChunk& next);
    // The open chunk starts afresh at the cursors with the next one's key.
    void startChunk(const cDrawChunk& next);
    // A sprite of more than one cell per side: the corners' colours and texture coordinates are
    // spread over the grid.
    void writeGrid(const cRenderBlock& block, bool layer0, bool layer1, uint32_t cells);

    std::unique_ptr<platform::cIndexBuffer> m_indexBuffer;
    std::unique_ptr<platform::cVertexBuffer> m_vertexBuffer;
    uint32_t m_sprites = 1024;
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
};
