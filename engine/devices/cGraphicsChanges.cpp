// The graphics manager's comparison of a frame with the last one drawn: where it changed, in a
// few boxes, triangle by triangle in every layer.
#include "engine/devices/cGraphics.h"
#include "engine/devices/cShaderResource.h"

#include "platform/gpu/cOverlayFont.h"
#include "platform/gpu/cTexture.h"
#include "platform/window/cWindow.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// The vertex at the chunk's index `at`, counted in its buffer.
size_t cornerAt(const uint16_t* indices, const cDrawChunk& chunk, uint32_t at)
{
    return size_t(chunk.firstVertex) + indices[chunk.firstIndex + at];
}

} // namespace

cChangedBoxes::cBox cGraphics::triangleBox(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk,
                                           uint32_t p)
{
    cChangedBoxes::cBox box;
    for (uint32_t c = 0; c < 3; ++c) {
        float xy[2];
        std::memcpy(xy, vertices + cornerAt(indices, chunk, 3 * p + c) * spriteVertexBytes, sizeof xy);
        box.add(xy[0], xy[1]);
    }
    return box;
}

cTexelMapping cGraphics::texelMapping(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk,
                                      uint32_t p)
{
    cTexelMapping::cCorner corners[3];
    for (uint32_t c = 0; c < 3; ++c) {
        const std::byte* corner = vertices + cornerAt(indices, chunk, 3 * p + c) * spriteVertexBytes;
        std::memcpy(&corners[c].x, corner, sizeof(float));
        std::memcpy(&corners[c].y, corner + sizeof(float), sizeof(float));
        std::memcpy(&corners[c].u, corner + spriteTexCoordsAt, sizeof(float));
        std::memcpy(&corners[c].v, corner + spriteTexCoordsAt + sizeof(float), sizeof(float));
    }
    const platform::cTexture& texture = *chunk.textures[0];
    return cTexelMapping(corners, float(texture.width()), float(texture.height()));
}

cChangedBoxes::cBox cGraphics::visibleBox(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk,
                                          uint32_t p) const
{
    const cChangedBoxes::cBox box = triangleBox(vertices, indices, chunk, p);
    if (!chunk.blendsPlainly() || m_changes.lines() || box.empty())
        return box;
    // A sprite drawn straight: u follows x alone and v follows y alone (a turned one keeps its box).
    const cTexelMapping mapping = texelMapping(vertices, indices, chunk, p);
    if (!mapping.straight())
        return box;
    // The texels it samples, and one more each way for filtering. One past the texture's edge
    // is the first on its other side (textures wrap): harmless where that side is transparent.
    const platform::cTexture& texture = *chunk.textures[0];
    const platform::cVisibleTexels& texels = texture.visibleTexels();
    const platform::PixelBox sampled = mapping.texelsUnder(box);
    const int32_t columns = int32_t(texture.width()), rows = int32_t(texture.height());
    if (sampled.left < -1 || sampled.top < -1 || sampled.left + sampled.width > columns + 1 ||
        sampled.top + sampled.height > rows + 1)
        return box;
    const auto clearSide = [&](int32_t left, int32_t top, int32_t w, int32_t h) {
        return !texels.anyWithin({left, top, w, h});
    };
    if ((sampled.left < 0 && !clearSide(columns - 1, 0, 1, rows)) ||
        (sampled.left + sampled.width > columns && !clearSide(0, 0, 1, rows)) ||
        (sampled.top < 0 && !clearSide(0, rows - 1, columns, 1)) ||
        (sampled.top + sampled.height > rows && !clearSide(0, 0, columns, 1)))
        return box;
    const platform::PixelBox seen = texels.within(sampled);
    if (seen.width == 0)
        return {};
    // Where on the screen those texels, and a texel round them, are sampled.
    const float xa = mapping.screenX(float(seen.left - 1)), xb = mapping.screenX(float(seen.left + seen.width + 1));
    const float ya = mapping.screenY(float(seen.top - 1)), yb = mapping.screenY(float(seen.top + seen.height + 1));
    cChangedBoxes::cBox visible;
    visible.left = std::max(box.left, std::min(xa, xb));
    visible.right = std::min(box.right, std::max(xa, xb));
    visible.top = std::max(box.top, std::min(ya, yb));
    visible.bottom = std::min(box.bottom, std::max(ya, yb));
    return visible.left <= visible.right && visible.top <= visible.bottom ? visible : cChangedBoxes::cBox{};
}

void cGraphics::listResources(const std::vector<cDrawChunk>& chunks, cChunkResources& out)
{
    out.serials.clear();
    out.constants.clear();
    out.constantEnds.clear();
    for (const cDrawChunk& chunk : chunks) {
        for (const platform::cTexture* texture : chunk.textures)
            out.serials.push_back(texture ? texture->serial() : 0);
        out.serials.push_back(chunk.shader ? chunk.shader->getHandle() : 0);
        if (chunk.shaderConstants)
            for (const cShaderConstant& constant : *chunk.shaderConstants)
                if (constant.data)
                    out.constants.insert(out.constants.end(), constant.data,
                                         constant.data + 4 * size_t(constant.count));
        out.constantEnds.push_back(uint32_t(out.constants.size()));
    }
}

void cGraphics::findChanges()
{
    const cShownPicture& shown = m_shown;
    m_changes.start(m_width, m_height);
    listResources(m_chunks, m_frameResources);
    if (m_mustDraw || (m_window && m_window->pictureLosses() != shown.windowLosses) || m_fade != shown.fade ||
        std::any_of(m_chunks.begin(), m_chunks.end(), [](const cDrawChunk& c) { return c.model || c.draw; })) {
        m_changes.addWholeScreen();
        return;
    }
    if (m_statisticsText != shown.statistics) {
        m_changes.add(statisticsBox(shown.statistics));
        m_changes.add(statisticsBox(m_statisticsText));
    }
    if (m_developerMark != shown.developerMark)
        m_changes.add(developerMarkBox());
    // The same records byte for byte: nothing moved.
    const size_t vertexBytes = size_t(m_vertexCursor) * spriteVertexBytes;
    if (m_chunks == shown.chunks && m_frameResources == shown.resources && vertexBytes == shown.vertices.size() &&
        m_indexCursor == shown.indices.size() &&
        // An empty frame has no buffers to compare: memcmp takes no null pointer, even for no bytes.
        (!vertexBytes || std::memcmp(m_vertexWrite, shown.vertices.data(), vertexBytes) == 0) &&
        (!m_indexCursor || std::memcmp(m_indexWrite, shown.indices.data(), m_indexCursor * sizeof(uint16_t)) == 0))
        return;
    compareChunks();
}

void cGraphics::compareChunks()
{
    const uint32_t chunksNow = uint32_t(m_chunks.size()), chunksThen = uint32_t(m_shown.chunks.size());
    uint32_t i = 0, j = 0;
    while ((i < chunksNow || j < chunksThen) && !m_changes.whole()) {
        if (i < chunksNow && j < chunksThen && alike(i, j)) {
            compareTriangles(i++, j++);
            continue;
        }
        // Unpaired, a chunk may be gone from the last frame or come into this one: whichever
        // lines more chunks up after it; neither, it was replaced.
        bool gone = j < chunksThen, come = i < chunksNow;
        if (gone && come) {
            const uint32_t goneRun = alikeRun(i, j + 1), comeRun = alikeRun(i + 1, j);
            if (goneRun && goneRun >= comeRun)
                come = false;
            else if (comeRun)
                gone = false;
        }
        if (gone)
            addTriangles(m_shown.vertices.data(), m_shown.indices.data(), m_shown.chunks[j++]);
        if (come)
            addTriangles(m_vertexWrite, m_indexWrite, m_chunks[i++]);
    }
}

bool cGraphics::alike(uint32_t now, uint32_t then) const
{
    const cDrawChunk& chunk = m_chunks[now];
    cDrawChunk key = m_shown.chunks[then];
    key.firstIndex = chunk.firstIndex;
    key.firstVertex = chunk.firstVertex;
    key.primitiveCount = chunk.primitiveCount;
    key.vertexCount = chunk.vertexCount;
    if (!(key == chunk))
        return false;
    const cChunkResources &a = m_frameResources, &b = m_shown.resources;
    if (!std::equal(a.serials.begin() + 3 * now, a.serials.begin() + 3 * now + 3, b.serials.begin() + 3 * then))
        return false;
    const uint32_t aFrom = now ? a.constantEnds[now - 1] : 0, bFrom = then ? b.constantEnds[then - 1] : 0;
    return std::equal(a.constants.begin() + aFrom, a.constants.begin() + a.constantEnds[now],
                      b.constants.begin() + bFrom, b.constants.begin() + b.constantEnds[then]);
}

uint32_t cGraphics::alikeRun(uint32_t now, uint32_t then) const
{
    uint32_t n = 0;
    while (n < 3 && now + n < m_chunks.size() && then + n < m_shown.chunks.size() && alike(now + n, then + n))
        ++n;
    return n;
}

void cGraphics::triangleKeys(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk,
                             std::vector<uint64_t>& out)
{
    out.clear();
    for (uint32_t p = 0; p < chunk.primitiveCount; ++p) {
        // The corners' bytes mixed a word at a time: a quick first look, the bytes decide.
        uint64_t key = 0;
        for (uint32_t c = 0; c < 3; ++c) {
            const std::byte* corner = vertices + cornerAt(indices, chunk, 3 * p + c) * spriteVertexBytes;
            for (size_t b = 0; b < spriteVertexBytes; b += sizeof(uint64_t)) {
                uint64_t word;
                std::memcpy(&word, corner + b, sizeof word);
                key = (std::rotl(key, 5) ^ word) * 0x9e3779b97f4a7c15ull;
            }
        }
        out.push_back(key);
    }
}

void cGraphics::compareTriangles(uint32_t now, uint32_t then)
{
    const cDrawChunk& chunk = m_chunks[now];
    const cDrawChunk& before = m_shown.chunks[then];
    const std::byte* vertices = m_shown.vertices.data();
    const uint16_t* indices = m_shown.indices.data();
    triangleKeys(vertices, indices, before, m_keysBefore);
    triangleKeys(m_vertexWrite, m_indexWrite, chunk, m_keysNow);
    const auto same = [&](size_t p, size_t q) {
        for (uint32_t c = 0; c < 3; ++c)
            if (std::memcmp(m_vertexWrite + cornerAt(m_indexWrite, chunk, 3 * uint32_t(q) + c) * spriteVertexBytes,
                            vertices + cornerAt(indices, before, 3 * uint32_t(p) + c) * spriteVertexBytes,
                            spriteVertexBytes) != 0)
                return false;
        return true;
    };
    // Triangles kept in the same order draw the same pixels wherever nothing else changed, so a
    // sprite come between others, or two that swapped places, leave the rest where it was.
    if (!m_triangleMatch.match(m_keysBefore, m_keysNow, same)) {
        addTriangles(vertices, indices, before);
        addTriangles(m_vertexWrite, m_indexWrite, chunk);
        return;
    }
    for (uint32_t p = 0; p < before.primitiveCount && !m_changes.whole(); ++p)
        if (!m_triangleMatch.keptBefore(p))
            addChangedTriangle(vertices, indices, before, p);
    for (uint32_t p = 0; p < chunk.primitiveCount && !m_changes.whole(); ++p)
        if (!m_triangleMatch.keptAfter(p))
            addChangedTriangle(m_vertexWrite, m_indexWrite, chunk, p);
}

void cGraphics::addChangedTriangle(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk,
                                   uint32_t p)
{
    // Where such a chunk's change shows is not known: the frame is drawn whole.
    if (!chunk.placedByRecords())
        m_changes.addWholeScreen();
    else
        m_changes.add(visibleBox(vertices, indices, chunk, p));
}

void cGraphics::addTriangles(const std::byte* vertices, const uint16_t* indices, const cDrawChunk& chunk)
{
    // A chunk come or gone that is not placed by its records: whatever it holds.
    if (!chunk.placedByRecords())
        m_changes.addWholeScreen();
    for (uint32_t p = 0; p < chunk.primitiveCount && !m_changes.whole(); ++p)
        m_changes.add(triangleBox(vertices, indices, chunk, p));
}

cChangedBoxes::cBox cGraphics::statisticsBox(const std::wstring& text) const
{
    // Drawn from the top-left corner, a line of the font's height for each line of the text.
    const float lines = float(std::count(text.begin(), text.end(), L'\n') + 1);
    const float lineHeight = m_font ? float(m_font->lineHeight()) : 0.0f;
    cChangedBoxes::cBox box;
    if (!text.empty()) {
        box.add(0.0f, 0.0f);
        box.add(float(m_width), (lines + 1) * lineHeight);
    }
    return box;
}

cChangedBoxes::cBox cGraphics::developerMarkBox() const
{
    // The mark's line and its shadow at the bottom-left, with room to spare.
    const float lineHeight = m_font ? float(m_font->lineHeight()) : 0.0f;
    cChangedBoxes::cBox box;
    box.add(0.0f, float(m_height) - 2 * lineHeight - 8.0f);
    box.add(float(m_width), float(m_height));
    return box;
}
