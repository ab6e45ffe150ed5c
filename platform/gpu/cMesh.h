#pragma once
// A triangle mesh with its vertex layout, materials and attribute table. The vertices stay in
// memory, so a skinned copy can be rebuilt on the CPU; the GPU buffers are made at the first draw
// and refilled after the vertices change.
#include "platform/gpu/meshData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class cDevice;
class cVertexBuffer;
class cIndexBuffer;

// Consecutive triangles of one material.
struct AttributeRange {
    uint32_t attribute = 0;
    uint32_t firstTriangle = 0;
    uint32_t triangleCount = 0;
};

class cMesh {
public:
    // The layout holds a normal, a colour and texture coordinates when the data has them.
    explicit cMesh(const MeshData& data);
    // A copy of another mesh's vertices, triangles and materials, with buffers of its own.
    cMesh(const cMesh& other);
    cMesh& operator=(const cMesh&) = delete;
    ~cMesh();

    uint32_t format() const { return m_format; }
    uint32_t stride() const;
    uint32_t vertexCount() const { return m_vertexCount; }
    uint32_t triangleCount() const { return static_cast<uint32_t>(m_indices.size() / 3); }
    const std::vector<AttributeRange>& attributeTable() const { return m_ranges; }
    const std::vector<MeshMaterial>& materials() const { return m_materials; }
    const std::vector<uint16_t>& indices() const { return m_indices; }

    Vector3 position(uint32_t vertex) const;
    void setPosition(uint32_t vertex, const Vector3& p);
    // (0, 0, 0) when the layout has no normal.
    Vector3 normal(uint32_t vertex) const;
    void setNormal(uint32_t vertex, const Vector3& n);

    // One indexed triangle list per attribute range, each with its material, from the mesh's own
    // buffers; the caller sets the world transform and the stage states. False when nothing could
    // be drawn (no device, or the device refused).
    bool draw(cDevice& device);
    // Drops the GPU buffers (they are made again at the next draw).
    void releaseBuffers();

private:
    std::byte* at(uint32_t vertex, uint32_t offset);
    const std::byte* at(uint32_t vertex, uint32_t offset) const;

    uint32_t m_format = 0;
    uint32_t m_vertexCount = 0;
    std::vector<std::byte> m_vertices;
    std::vector<uint16_t> m_indices; // sorted by attribute
    std::vector<AttributeRange> m_ranges;
    std::vector<MeshMaterial> m_materials;
    std::unique_ptr<cVertexBuffer> m_vertexBuffer;
    std::unique_ptr<cIndexBuffer> m_indexBuffer;
    bool m_buffersStale = true;
};

} // namespace platform
