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
    void unlock();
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
    void unlock();
    bool isLocked() const { return m_locked; }

    uint32_t glName() const { return m_name; }
    const uint16_t* indices() const { return m_data.data(); }

private:
    std::vector<uint16_t> m_data;
    uint32_t m_name = 0;
    bool m_locked = false;
    size_t m_lockFirst = 0, m_lockCount = 0;
};

} // namespace platform
