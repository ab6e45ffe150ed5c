/*
 * Packs MeshData into an interleaved vertex byte array (position, then an optional normal, colour
 * and one UV pair) and a 16-bit index list sorted into one range per material. draw creates the
 * GPU buffers on first use. It uploads the vertices again whenever setPosition or setNormal has
 * marked them stale, then issues one indexed draw per range. releaseBuffers drops the buffers so
 * the next draw rebuilds them.
 */
#include "platform/gpu/cMesh.h"

#include "platform/gpu/cDevice.h"
#include "platform/gpu/cVertexBuffer.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace platform {

namespace {

constexpr uint32_t normalOffset = 12;

Vector3 load3(const std::byte* bytes)
{
    float f[3];
    std::memcpy(f, bytes, sizeof f);
    return {f[0], f[1], f[2]};
}

void store3(std::byte* bytes, const Vector3& v)
{
    const float f[3] = {v.x, v.y, v.z};
    std::memcpy(bytes, f, sizeof f);
}

} // namespace

// The vertex count is capped at 65535 so that every kept index fits in uint16_t.
cMesh::cMesh(const MeshData& data)
    : m_format(vfPosition | (data.hasNormals ? vfNormal : 0u) | (data.hasColors ? vfDiffuse : 0u) |
               (data.hasTexCoords ? vfTex1 : 0u)),
      m_vertexCount(static_cast<uint32_t>(std::min<size_t>(data.vertices.size(), 65535))),
      m_materials(data.materials)
{
    // The default material makes attribute 0 valid for a mesh that lists no materials.
    if (m_materials.empty())
        m_materials.push_back(MeshMaterial{});
    const uint32_t s = stride();
    // Each vertex holds exactly the bytes written below, in the order bindArrays reads them, so
    // vertexStride(m_format) must equal that sum.
    m_vertices.resize(size_t(m_vertexCount) * s);
    for (uint32_t i = 0; i < m_vertexCount; ++i) {
        const MeshVertex& v = data.vertices[i];
        std::byte* out = m_vertices.data() + size_t(i) * s;
        auto put = [&out](const void* p, size_t n) {
            std::memcpy(out, p, n);
            out += n;
        };
        store3(out, v.position);
        out += 12;
        if (m_format & vfNormal) {
            store3(out, v.normal);
            out += 12;
        }
        if (m_format & vfDiffuse)
            put(&v.color, 4);
        if (m_format & vfTex1) {
            put(&v.u, 4);
            put(&v.v, 4);
        }
    }

    // Triangles grouped by material, keeping their order inside a group; triangles that name a
    // vertex or material the mesh does not have are dropped.
    const size_t triangles = std::min(data.indices.size() / 3, data.attributes.size());
    // Triangle numbers are used so that the sort below can reorder them without moving any
    // indices.
    std::vector<size_t> order;
    for (size_t t = 0; t < triangles; ++t) {
        const bool inside = data.attributes[t] < m_materials.size() && data.indices[3 * t] < m_vertexCount &&
                            data.indices[3 * t + 1] < m_vertexCount && data.indices[3 * t + 2] < m_vertexCount;
        if (inside)
            order.push_back(t);
    }
    // Stable, so [1, 0, 1] gives the triangle order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return data.attributes[a] < data.attributes[b]; });
    for (size_t t : order) {
        const uint32_t attribute = data.attributes[t];
        // A new range starts whenever the attribute changes, at the triangles already written.
        if (m_ranges.empty() || m_ranges.back().attribute != attribute)
            m_ranges.push_back({attribute, triangleCount(), 0});
        for (int k = 0; k < 3; ++k)
            m_indices.push_back(static_cast<uint16_t>(data.indices[3 * t + k]));
        ++m_ranges.back().triangleCount;
    }
}

// The GPU buffers are not copied; the copy creates its own on its first draw.
cMesh::cMesh(const cMesh& other)
    : m_format(other.m_format),
      m_vertexCount(other.m_vertexCount),
      m_vertices(other.m_vertices),
      m_indices(other.m_indices),
      m_ranges(other.m_ranges),
      m_materials(other.m_materials)
{
}

cMesh::~cMesh() = default;

uint32_t cMesh::stride() const
{
    return vertexStride(m_format);
}

const std::byte* cMesh::at(uint32_t vertex, uint32_t offset) const
{
    return m_vertices.data() + size_t(vertex) * stride() + offset;
}

std::byte* cMesh::at(uint32_t vertex, uint32_t offset)
{
    return m_vertices.data() + size_t(vertex) * stride() + offset;
}

Vector3 cMesh::position(uint32_t vertex) const
{
    return vertex < m_vertexCount ? load3(at(vertex, 0)) : Vector3{};
}

void cMesh::setPosition(uint32_t vertex, const Vector3& p)
{
    if (vertex < m_vertexCount) {
        store3(at(vertex, 0), p);
        // Only the vertex buffer is refilled; the indices do not change after construction.
        m_buffersStale = true;
    }
}

Vector3 cMesh::normal(uint32_t vertex) const
{
    return vertex < m_vertexCount && (m_format & vfNormal) ? load3(at(vertex, normalOffset)) : Vector3{};
}

void cMesh::setNormal(uint32_t vertex, const Vector3& n)
{
    if (vertex < m_vertexCount && (m_format & vfNormal)) {
        store3(at(vertex, normalOffset), n);
        m_buffersStale = true;
    }
}

void cMesh::releaseBuffers()
{
    m_vertexBuffer.reset();
    m_indexBuffer.reset();
    m_buffersStale = true;
}

bool cMesh::draw(cDevice& device)
{
    // With nothing to draw it returns false and creates no buffers.
    if (m_vertexCount == 0 || m_indices.empty())
        return false;
    // The index buffer is filled once. Setting the stale flag makes the block below fill the new
    // vertex buffer.
    if (!m_vertexBuffer) {
        m_vertexBuffer = std::make_unique<cVertexBuffer>(m_vertices.size());
        m_indexBuffer = std::make_unique<cIndexBuffer>(m_indices.size());
        auto indices = m_indexBuffer->lock();
        std::copy(m_indices.begin(), m_indices.end(), indices.begin());
        m_indexBuffer->unlock();
        m_buffersStale = true;
    }
    if (m_buffersStale) {
        auto bytes = m_vertexBuffer->lock();
        std::memcpy(bytes.data(), m_vertices.data(), m_vertices.size());
        m_vertexBuffer->unlock();
        m_buffersStale = false;
    }
    device.setVertexFormat(m_format);
    device.setStreamSource(m_vertexBuffer.get(), stride());
    device.setIndices(m_indexBuffer.get(), 0);
    bool drawn = false;
    for (const AttributeRange& range : m_ranges) {
        device.setMaterial(m_materials[range.attribute].material);
        // Each range starts at firstTriangle·3 in the index buffer and may reference any vertex.
        // The result is true if any range was drawn.
        drawn |= device.drawIndexed(PrimitiveType::triangleList, 0, m_vertexCount, range.firstTriangle * 3,
                                    range.triangleCount);
    }
    return drawn;
}

} // namespace platform
