#include "platform/gpu/cVertexBuffer.h"

#include "platform/gpu/cDevice.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace platform {
namespace {

uint32_t makeBuffer(GLenum target, size_t bytes, const void* data = nullptr)
{
    if (!cDevice::current())
        throw cGpuError("A buffer needs a device.");
    cDevice::current()->noteBufferMade();
    cGlState& gl = cDevice::current()->glState();
    GLuint name = 0;
    glGenBuffers(1, &name);
    gl.bindBuffer(target, name);
    glBufferData(target, GLsizeiptr(bytes), data, GL_DYNAMIC_DRAW);
    return name;
}

void dropBuffer(uint32_t name)
{
    if (name && cDevice::current())
        cDevice::current()->deleteBuffer(name);
}

// Lock ranges: count 0 means to the end; a range past the end is refused.
bool fitRange(size_t total, size_t offset, size_t& count)
{
    if (offset > total)
        return false;
    if (count == 0)
        count = total - offset;
    return count <= total - offset;
}

} // namespace

cVertexBuffer::cVertexBuffer(size_t bytes) : m_data(bytes), m_name(makeBuffer(GL_ARRAY_BUFFER, bytes)) {}

cVertexBuffer::~cVertexBuffer()
{
    dropBuffer(m_name);
}

std::span<std::byte> cVertexBuffer::lock(size_t offset, size_t count)
{
    if (m_locked || !fitRange(m_data.size(), offset, count))
        return {};
    m_locked = true;
    m_lockOffset = offset;
    m_lockCount = count;
    return std::span<std::byte>(m_data.data() + offset, count);
}

void cVertexBuffer::unlock()
{
    unlock(m_lockCount);
}

void cVertexBuffer::unlock(size_t written)
{
    if (!m_locked)
        return;
    m_locked = false;
    written = std::min(written, m_lockCount);
    if (written == 0 || !cDevice::current())
        return;
    // Written into the store GL has: a fresh store each time cost more (new pages, faulted in) than the
    // wait it spares, as the frame's present has let the last frame's draws finish by now.
    cDevice::current()->glState().bindBuffer(GL_ARRAY_BUFFER, m_name);
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(m_lockOffset), GLsizeiptr(written), m_data.data() + m_lockOffset);
}

cIndexBuffer::cIndexBuffer(size_t indexCount)
    : m_data(indexCount),
      m_name(makeBuffer(GL_ELEMENT_ARRAY_BUFFER, indexCount * sizeof(uint16_t), m_data.data())),
      m_defined(indexCount)
{
}

cIndexBuffer::~cIndexBuffer()
{
    dropBuffer(m_name);
}

std::span<uint16_t> cIndexBuffer::lock(size_t first, size_t count)
{
    if (m_locked || !fitRange(m_data.size(), first, count))
        return {};
    m_locked = true;
    m_lockFirst = first;
    m_lockCount = count;
    return std::span<uint16_t>(m_data.data() + first, count);
}

void cIndexBuffer::unlock()
{
    unlock(m_lockCount);
}

void cIndexBuffer::unlock(size_t written)
{
    if (!m_locked)
        return;
    m_locked = false;
    written = std::min(written, m_lockCount);
    const bool whole = m_lockFirst == 0 && m_lockCount == m_data.size();
    if (written == 0 && !whole)
        return;
    const uint16_t* first = m_data.data() + m_lockFirst;
    // A whole lock replaces the store: what was not written is gone.
    uint16_t highest = whole ? 0 : m_highest;
    for (size_t i = 0; i < written; ++i)
        highest = std::max(highest, first[i]);
    m_highest = highest;
    if (whole)
        m_defined = written;
    else if (m_lockFirst <= m_defined)
        m_defined = std::max(m_defined, m_lockFirst + written);
    if (written == 0 || !cDevice::current())
        return;
    // In place, as with vertices.
    cDevice::current()->glState().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_name);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(m_lockFirst * 2), GLsizeiptr(written * 2), first);
}

} // namespace platform
