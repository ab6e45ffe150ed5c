/*
 * Draws a full-screen black quad whose opacity follows the fade value: 0 is opaque black and 255
 * is fully clear. set clamps the value and marks the quad dirty. The next draw rewrites the four
 * vertices into the buffer that createBuffer made, then draws them with depth off, no textures and
 * alpha blending. Without a buffer, or at 255, nothing is drawn.
 */
#include "engine/overlays/cFadeOverlay.h"

#include "platform/gpu/cDevice.h"
#include "platform/gpu/cVertexBuffer.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

// Fade-quad vertex: position and colour, 16 bytes.
struct cFadeVertex {
    float x, y, z;
    uint32_t color;
};
// The buffer size in createBuffer and the stream stride in draw both rely on this 16-byte size.
static_assert(sizeof(cFadeVertex) == 16);

} // namespace

cFadeOverlay::cFadeOverlay() = default;
cFadeOverlay::~cFadeOverlay() = default;

void cFadeOverlay::set(float value)
{
    // Out-of-range values are clamped: 300 becomes 255 and -5 becomes 0.
    m_fade = std::clamp(value, 0.0f, 255.0f);
    m_dirty = true;
}

void cFadeOverlay::createBuffer()
{
    // Room for exactly four vertices. It is marked dirty because a new buffer holds no quad yet.
    m_buffer = std::make_unique<platform::cVertexBuffer>(4 * sizeof(cFadeVertex));
    m_dirty = true;
}

void cFadeOverlay::releaseBuffer()
{
    m_buffer.reset();
}

cRedraw::cOverlayLook cFadeOverlay::look(const cOverlayCanvas&) const
{
    // The look's first part is the four bytes of the fade value, so it changes whenever the fade
    // changes; the box is left empty.
    return {std::as_bytes(std::span(&m_fade, 1)), {}, true};
}

bool cFadeOverlay::shown(const cOverlayCanvas&) const
{
    // Fully clear, or with no buffer, the overlay is skipped.
    return m_fade < 255.0f && m_buffer;
}

void cFadeOverlay::draw(const cOverlayCanvas& canvas)
{
    if (!shown(canvas))
        return;
    // The quad keeps the canvas size of its last rebuild; only set and createBuffer mark it for
    // rebuilding.
    if (m_dirty)
        rebuildQuad(canvas.width, canvas.height);
    platform::cDevice& device = canvas.device;
    // The last chunk's states must not reach the fade: an opaque or masked
    // chunk would otherwise turn it black or hide it.
    device.applyStateBlock(canvas.standardStates);
    // With depth test and depth write off, the quad covers everything already drawn and leaves the
    // depth buffer as it was.
    device.setDepthTest(false);
    device.setDepthWrite(false);
    // Both texture stages are cleared, so only the vertex colour is blended.
    device.setTexture(0, nullptr);
    device.setTexture(1, nullptr);
    device.setBlendFactors(platform::BlendFactor::srcAlpha, platform::BlendFactor::invSrcAlpha);
    device.setVertexFormat(platform::vfPositionColor);
    device.setStreamSource(m_buffer.get(), sizeof(cFadeVertex));
    device.setIndices(nullptr, 0); // the stand-in offsets every draw by the base vertex
    // Four vertices in the order (0,0), (w,0), (0,h), (w,h) form two triangles covering the whole
    // canvas.
    device.drawPrimitive(platform::PrimitiveType::triangleStrip, 0, 2);
}

void cFadeOverlay::rebuildQuad(uint32_t width, uint32_t height)
{
    // Fade 0 gives alpha 255, fully black; fade 191.5 gives 63.5, which truncates to 63. Red,
    // green and blue stay 0, so alpha 64 is the colour 0x40000000.
    const uint32_t alpha = static_cast<uint32_t>(255.0f - m_fade);
    const uint32_t color = alpha << 24;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const cFadeVertex quad[4] = {{0, 0, 0, color}, {w, 0, 0, color}, {0, h, 0, color}, {w, h, 0, color}};
    // If the locked range is smaller than the quad, nothing is written, but the buffer is still
    // unlocked and the dirty flag cleared.
    if (const auto bytes = m_buffer->lock(); bytes.size() >= sizeof quad)
        std::memcpy(bytes.data(), quad, sizeof quad);
    m_buffer->unlock();
    m_dirty = false;
}
