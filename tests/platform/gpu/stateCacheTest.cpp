// The device sends GL only what differs from what GL holds, and the frame
// buffers' partial uploads bound what the draws may read.
#include "glCallCounter.h"
#include "gpuFixture.h"

namespace {

using namespace platform;

class StateCacheTest : public GpuTest {
protected:
    // One quad drawn, then the counts of what the next draw sends.
    void warmUp()
    {
        quad(0, 0, 32, 32, 0xFF00FF00u);
        glcount::reset();
    }
};

TEST_F(StateCacheTest, RedundantStatesSendNothing)
{
    warmUp();
    standardStates();
    m_device->setTexture(0, nullptr);
    m_device->setFilter(0, TextureFilter::point, TextureFilter::point);
    quad(32, 32, 64, 64, 0xFF0000FFu);
    EXPECT_EQ(glcount::total(), 0) << "every state was set to what GL holds already";
    EXPECT_TRUE(near(pixel(40, 40), 0xFF0000FFu));
    EXPECT_TRUE(near(pixel(10, 10), 0xFF00FF00u));
}

TEST_F(StateCacheTest, AChangedStateSendsOnlyItself)
{
    const struct {
        const char* name;
        std::function<void(cDevice&)> change;
        std::map<std::string, int> sent;
    } cases[] = {
        {"alpha test off", [](cDevice& d) { d.setAlphaTest(false); }, {{"glDisable", 1}}},
        {"blend factors",
         [](cDevice& d) { d.setBlendFactors(BlendFactor::one, BlendFactor::zero); },
         {{"glBlendFunc", 1}}},
        {"depth write", [](cDevice& d) { d.setDepthWrite(true); }, {{"glDepthMask", 1}}},
        {"stage 0 colour op",
         [](cDevice& d) { d.setColorOp(0, TextureOp::selectArg2); },
         {{"glTexEnvi", 10}, {"glTexEnvfv", 1}}},
    };
    // A stage with a texture: without one, a stage that only multiplies by it is off, and a
    // new colour op turns it on.
    const auto grey = texture(1, 1, {0xFF808080u});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standardStates();
        m_device->setTexture(0, grey.get());
        warmUp();
        c.change(*m_device);
        quad(0, 0, 32, 32, 0xFF00FF00u);
        EXPECT_EQ(glcount::calls(), c.sent);
    }
}

TEST_F(StateCacheTest, AnotherTextureSendsItsBindingAndParameters)
{
    auto red = texture(1, 1, {0xFFFF0000u});
    m_device->setTexture(0, red.get());
    warmUp();
    auto blue = texture(1, 1, {0xFF0000FFu});
    m_device->setTexture(0, blue.get());
    quad(0, 0, 32, 32, 0xFFFFFFFFu);
    EXPECT_TRUE(near(pixel(10, 10), 0xFF0000FFu));
    m_device->setTexture(0, red.get());
    glcount::reset();
    quad(0, 0, 32, 32, 0xFFFFFFFFu);
    EXPECT_EQ(glcount::calls()["glBindTexture"], 1);
    EXPECT_EQ(glcount::calls()["glTexParameteri"], 4);
    EXPECT_EQ(glcount::calls()["glTexEnvi"], 0) << "the stage's combiner stays";
    EXPECT_TRUE(near(pixel(10, 10), 0xFFFF0000u));
}

TEST_F(StateCacheTest, DrawsStopAtWhatAWholeLockWrote)
{
    auto idx = m_indices->lock();
    const uint16_t list[6] = {0, 2, 1, 1, 2, 3};
    std::copy(list, list + 6, idx.begin());
    idx[6] = 60000; // written but not declared written: not part of the buffer any more
    m_indices->unlock(6);
    EXPECT_EQ(m_indices->definedCount(), 6u);
    EXPECT_EQ(m_indices->highestIndex(), 3u);
    m_device->setStreamSource(m_vertices.get(), sizeof(SpriteVertex));
    m_device->setIndices(m_indices.get(), 0);
    EXPECT_TRUE(m_device->drawIndexed(PrimitiveType::triangleList, 0, 4, 0, 2));
    EXPECT_FALSE(m_device->drawIndexed(PrimitiveType::triangleList, 0, 4, 3, 2)) << "past the written indices";

    // An index past the vertex buffer is still refused, found by the range's own scan.
    idx = m_indices->lock(0, 6);
    idx[5] = 64;
    m_indices->unlock();
    EXPECT_FALSE(m_device->drawIndexed(PrimitiveType::triangleList, 0, 4, 0, 2));
    EXPECT_TRUE(m_device->drawIndexed(PrimitiveType::triangleList, 0, 4, 0, 1)) << "the first triangle stays inside";
}

TEST_F(StateCacheTest, ChunksAtOtherBaseVerticesLeaveTheArraysAsTheyAre)
{
    // Two quads one after the other in the buffer, each drawn with indices from 0.
    const SpriteVertex v[8] = {
        {-0.5f, -0.5f, 0, 0xFF00FF00u, 0, 0, 0, 0}, {31.5f, -0.5f, 0, 0xFF00FF00u, 0, 0, 0, 0},
        {-0.5f, 31.5f, 0, 0xFF00FF00u, 0, 0, 0, 0}, {31.5f, 31.5f, 0, 0xFF00FF00u, 0, 0, 0, 0},
        {31.5f, 31.5f, 0, 0xFF0000FFu, 0, 0, 0, 0}, {63.5f, 31.5f, 0, 0xFF0000FFu, 0, 0, 0, 0},
        {31.5f, 63.5f, 0, 0xFF0000FFu, 0, 0, 0, 0}, {63.5f, 63.5f, 0, 0xFF0000FFu, 0, 0, 0, 0},
    };
    auto bytes = m_vertices->lock(0, sizeof v);
    std::memcpy(bytes.data(), v, sizeof v);
    m_vertices->unlock();
    auto idx = m_indices->lock(0, 6);
    const uint16_t list[6] = {0, 2, 1, 1, 2, 3};
    std::copy(list, list + 6, idx.begin());
    m_indices->unlock();
    m_device->setStreamSource(m_vertices.get(), sizeof(SpriteVertex));
    m_device->setIndices(m_indices.get(), 0);
    ASSERT_TRUE(m_device->drawIndexed(PrimitiveType::triangleList, 0, 4, 0, 2));
    glcount::reset();
    m_device->setIndices(m_indices.get(), 4);
    ASSERT_TRUE(m_device->drawIndexed(PrimitiveType::triangleList, 0, 4, 0, 2));
    EXPECT_EQ(glcount::calls()["glVertexPointer"], 0) << "the draw adds the base vertex itself";
    EXPECT_TRUE(near(pixel(10, 10), 0xFF00FF00u));
    EXPECT_TRUE(near(pixel(40, 40), 0xFF0000FFu));
    EXPECT_FALSE(m_device->drawIndexed(PrimitiveType::triangleList, 0, 64, 0, 2))
        << "the range still ends at the buffer";
}

} // namespace
