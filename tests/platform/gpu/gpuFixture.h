/*
 * Fixture for GPU rendering tests. SetUp makes a 64-pixel square window and cDevice and skips the
 * test if either throws; otherwise it creates a vertex buffer and an index buffer, applies the
 * renderer's usual states and clears colour and depth. Tests draw with quad or texturedQuad, which
 * overwrite the start of the shared buffers and issue one indexed draw, then check the result
 * through pixel and near. TearDown releases everything in reverse order of creation.
 */
#pragma once
// A hidden-window GPU device for rendering tests, skipped when no GL context can be made here.
#include "platform/gpu/cDevice.h"
#include "platform/gpu/cTexture.h"
#include "platform/gpu/cVertexBuffer.h"
#include "platform/gpu/matrixMath.h"
#include "platform/window/cWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

// Sent as vfSprite with sizeof(SpriteVertex) as the stride: position, packed colour, then two
// texture coordinate pairs.
struct SpriteVertex {
    float x, y, z;
    uint32_t color;
    float u0, v0, u1, v1;
};

class GpuTest : public ::testing::Test {
protected:
    // Side in pixels of both the window and the back buffer.
    static constexpr uint32_t size = 64;

    void SetUp() override
    {
        // Only a std::exception from either constructor leads to a skip; any other exception goes
        // on to gtest.
        try {
            m_window = std::make_unique<platform::cWindow>("gpu test", size, size);
            platform::PresentParams params;
            params.width = size;
            params.height = size;
            m_device = std::make_unique<platform::cDevice>(*m_window, params);
        } catch (const std::exception& e) {
            // GTEST_SKIP returns from SetUp, so the buffers below are never made for a skipped
            // test.
            m_device.reset();
            m_window.reset();
            GTEST_SKIP() << "No OpenGL context in this environment (" << e.what()
                         << "); run with SDL_VIDEODRIVER=offscreen and Mesa installed.";
        }
        // Room for 64 sprite vertices; each quad writes only the first four.
        m_vertices = std::make_unique<platform::cVertexBuffer>(64 * sizeof(SpriteVertex));
        m_indices = std::make_unique<platform::cIndexBuffer>(96);
        standardStates();
        m_device->clear(platform::clearTarget | platform::clearDepth, 0xFF000000u, 0.62824595f);
    }

    void TearDown() override
    {
        // Buffers go before the device, and the device before the window it was made on.
        m_indices.reset();
        m_vertices.reset();
        m_device.reset();
        m_window.reset();
    }

    // The renderer's usual states: screen-pixel projection, alpha blending, alpha test above 0.
    void standardStates()
    {
        auto& d = *m_device;
        d.setAlphaBlend(true);
        d.setAlphaTest(true);
        d.setBlendFactors(platform::BlendFactor::srcAlpha, platform::BlendFactor::invSrcAlpha);
        d.setAlphaFunc(platform::CompareFunc::greater);
        d.setAlphaRef(0);
        d.setBlendOp(platform::BlendOp::add);
        d.setLighting(false);
        d.setCullMode(platform::CullMode::none);
        d.setDepthTest(false);
        d.setDepthWrite(false);
        d.setColorOp(0, platform::TextureOp::modulate);
        d.setColorArgs(0, platform::TextureArg::texture, platform::TextureArg::diffuse);
        d.setAlphaOp(0, platform::TextureOp::modulate);
        d.setAlphaArgs(0, platform::TextureArg::texture, platform::TextureArg::diffuse);
        d.setColorOp(1, platform::TextureOp::disable);
        d.setTexCoordIndex(1, 1);
        // Left 0, right 64, bottom 64, top 0: x runs left to right and y runs downward, so vertex
        // coordinates are screen pixels.
        d.setTransform(platform::TransformKind::projection,
                       platform::matrixOrthoOffCenterLH(0, float(size), float(size), 0, -32752.0f, 15000.0f));
        d.setVertexFormat(platform::vfSprite);
    }

    // A screen rectangle as two triangles, pixel-centre corrected like the sprite batcher does.
    void quad(float x0, float y0, float x1, float y1, uint32_t color, float z = 0.0f, float u1 = 1.0f, float v1 = 1.0f)
    {
        texturedQuad(x0, y0, x1, y1, color, z, 0.0f, 0.0f, u1, v1);
    }
    // The same, texture coordinates u0..u1, v0..v1 stretched over it.
    void texturedQuad(float x0, float y0, float x1, float y1, uint32_t color, float z, float u0, float v0, float u1,
                      float v1)
    {
        // Both texture coordinate pairs get the same u and v; every corner is moved half a pixel
        // up and left.
        const SpriteVertex v[4] = {
            {x0 - 0.5f, y0 - 0.5f, z, color, u0, v0, u0, v0},
            {x1 - 0.5f, y0 - 0.5f, z, color, u1, v0, u1, v0},
            {x0 - 0.5f, y1 - 0.5f, z, color, u0, v1, u0, v1},
            {x1 - 0.5f, y1 - 0.5f, z, color, u1, v1, u1, v1},
        };
        // A span shorter than the four vertices stops the test before anything is copied.
        auto bytes = m_vertices->lock(0, sizeof v);
        ASSERT_EQ(bytes.size(), sizeof v);
        std::memcpy(bytes.data(), v, sizeof v);
        m_vertices->unlock();
        auto idx = m_indices->lock(0, 6);
        // Triangles 0-2-1 and 1-2-3 over the corners top-left, top-right, bottom-left,
        // bottom-right.
        const uint16_t list[6] = {0, 2, 1, 1, 2, 3};
        std::copy(list, list + 6, idx.begin());
        m_indices->unlock();
        // Stream and indices are bound again before each draw.
        m_device->setStreamSource(m_vertices.get(), sizeof(SpriteVertex));
        m_device->setIndices(m_indices.get(), 0);
        ASSERT_TRUE(m_device->drawIndexed(platform::PrimitiveType::triangleList, 0, 4, 0, 2));
    }

    uint32_t pixel(uint32_t x, uint32_t y)
    {
        const auto p = m_device->readPixels(x, y, 1, 1);
        // An empty read gives a fixed value instead of indexing an empty vector.
        return p.empty() ? 0xDEADBEEFu : p[0];
    }

    std::unique_ptr<platform::cTexture> texture(uint32_t w, uint32_t h, std::vector<uint32_t> pixels)
    {
        platform::Image image{w, h, std::move(pixels)};
        return platform::cTexture::fromImage(image);
    }

    std::unique_ptr<platform::cWindow> m_window;
    std::unique_ptr<platform::cDevice> m_device;
    std::unique_ptr<platform::cVertexBuffer> m_vertices;
    std::unique_ptr<platform::cIndexBuffer> m_indices;
};

// Channel-wise closeness of two ARGB colours.
inline ::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 2)
{
    // Compares each of the four 8-bit channels, alpha included; at the default tolerance
    // 0xFF102032 matches 0xFF102030 but 0xFF102033 does not.
    for (int s = 0; s < 32; s += 8) {
        const int a = int((actual >> s) & 255), e = int((expected >> s) & 255);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << actual << ", expected 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}
