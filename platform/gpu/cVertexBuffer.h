#pragma once
// Vertex and 16-bit index buffers: written through a lock, drawn by the device.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class cVertexBuffer {
public:
    // Needs a current device.
    explicit cVertexBuffer(size_t bytes);
    ~cVertexBuffer();
    cVertexBuffer(const cVertexBuffer&) = delete;
    cVertexBuffer& operator=(const cVertexBuffer&) = delete;

    size_t size() const { return m_data.size(); }
    // The bytes from offset, count bytes (0: to the end); an empty span when the range does not fit
    // or the buffer is locked already. Writes outside the span are impossible by construction.
    std::span<std::byte> lock(size_t offset = 0, size_t count = 0);
    // Sends the locked range to GL; with written, only that many bytes from the lock's
    // start, and the rest of the range holds nothing defined.
    void unlock();
    void unlock(size_t written);
    bool isLocked() const { return m_locked; }

    uint32_t glName() const { return m_name; }

private:
    std::vector<std::byte> m_data;
    uint32_t m_name = 0;
    bool m_locked = false;
    size_t m_lockOffset = 0, m_lockCount = 0;
};

class cIndexBuffer {
public:
    explicit cIndexBuffer(size_t indexCount);
    ~cIndexBuffer();
    cIndexBuffer(const cIndexBuffer&) = delete;
    cIndexBuffer& operator=(const cIndexBuffer&) = delete;

    size_t count() const { return m_data.size(); }
    std::span<uint16_t> lock(size_t first = 0, size_t count = 0);
    // Sends the locked range to GL; with written, only that many indices from the lock's
    // start. After a whole lock the buffer then holds only those: draws stop there.
    void unlock();
    void unlock(size_t written);
    bool isLocked() const { return m_locked; }

    uint32_t glName() const { return m_name; }
    const uint16_t* indices() const { return m_data.data(); }
    // No index in the buffer is higher (the draws check ranges against it).
    uint16_t highestIndex() const { return m_highest; }
    // Indices from the start that hold what was written.
    size_t definedCount() const { return m_defined; }

private:
    std::vector<uint16_t> m_data;
    uint16_t m_highest = 0;
    uint32_t m_name = 0;
    size_t m_defined = 0;
    bool m_locked = false;
    size_t m_lockFirst = 0, m_lockCount = 0;
};

} // namespace platform
