/*
 * Checks the platform's matrix and quaternion helpers against hand-worked values, then checks the
 * device's fixed-function lighting on rendered pixels. The matrices act on row vectors, so in
 * matrixMultiply(a, b) a acts first. Quaternions are compared by turning them into matrices. The
 * lighting test fills a vertex buffer, sets material and light, draws two quads and reads pixels
 * back through the GpuTest fixture.
 */
#include "gpuFixture.h"

#include <cmath>
#include <numbers>

namespace {

using namespace platform;

::testing::AssertionResult sameMatrix(const Matrix& a, const Matrix& b)
{
    // Compares all 16 entries with an absolute tolerance of 1e-5 and reports the first row and
    // column that differ.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(a.m[r][c] - b.m[r][c]) > 1e-5f)
                return ::testing::AssertionFailure()
                       << "differs at [" << r << "][" << c << "]: " << a.m[r][c] << " vs " << b.m[r][c];
    return ::testing::AssertionSuccess();
}

TEST(MatrixMath, ScreenProjectionAndRowVectorOrder)
{
    // Screen pixels, y downwards, depth -32752..15000 onto 0..1.
    const Matrix p = matrixOrthoOffCenterLH(0, 800, 600, 0, -32752.0f, 15000.0f);
    struct Case {
        Vector3 in, out;
    };
    // The depth range is 15000 + 32752 = 47752, so z = -2752 lands at 30000 / 47752 ≈ 0.628246.
    // The x and y ranges put the screen centre 400, 300 at 0, 0 and the top edge y = 0 at +1.
    const Case cases[] = {
        {{0, 0, -32752.0f}, {-1, 1, 0}},
        {{800, 600, 15000.0f}, {1, -1, 1}},
        {{400, 300, -2752.0f}, {0, 0, 0.62824595f}},
    };
    for (const Case& c : cases) {
        const Vector3 v = transformCoord(c.in, p);
        EXPECT_NEAR(v.x, c.out.x, 1e-5f);
        EXPECT_NEAR(v.y, c.out.y, 1e-5f);
        EXPECT_NEAR(v.z, c.out.z, 1e-5f);
    }

    // Scale then move: the point is scaled first.
    const Matrix m = matrixMultiply(matrixScaling(2, 2, 1), matrixTranslation(10, 0, 0));
    // Scaling (1, 1, 0) by 2 gives (2, 2, 0), and the move then adds 10 to x, giving 12, 2. The
    // other order would give 22.
    const Vector3 v = transformCoord({1, 1, 0}, m);
    EXPECT_FLOAT_EQ(v.x, 12.0f);
    EXPECT_FLOAT_EQ(v.y, 2.0f);

    Matrix inverse;
    ASSERT_TRUE(matrixInverse(m, inverse));
    EXPECT_TRUE(sameMatrix(matrixMultiply(m, inverse), matrixIdentity()));
    // A zero scale on x makes the matrix singular, so the inverse must report failure.
    EXPECT_FALSE(matrixInverse(matrixScaling(0, 1, 1), inverse));
    EXPECT_TRUE(sameMatrix(matrixTranspose(matrixTranspose(p)), p));
}

TEST(MatrixMath, QuaternionsAgreeWithMatrices)
{
    const float angle = 0.7f;
    // A unit quaternion with z = sin(a/2) and w = cos(a/2) turns by a about z.
    const Quaternion q{0, 0, std::sin(angle / 2), std::cos(angle / 2)};
    EXPECT_TRUE(sameMatrix(matrixRotationQuaternion(q), matrixRotationZ(angle)));

    const Quaternion identity{};
    // Halfway from no turn to a turn by angle is a turn by angle / 2; multiplying q by itself
    // below doubles the angle instead.
    const Quaternion half = quaternionSlerp(identity, q, 0.5f);
    EXPECT_TRUE(sameMatrix(matrixRotationQuaternion(half), matrixRotationZ(angle / 2)));

    const Quaternion twice = quaternionMultiply(q, q);
    EXPECT_TRUE(sameMatrix(matrixRotationQuaternion(twice), matrixRotationZ(2 * angle)));

    // The length of (0, 0, 3, 4) is 5, so the parts become 0.6 and 0.8.
    const Quaternion n = quaternionNormalize(Quaternion{0, 0, 3, 4});
    EXPECT_FLOAT_EQ(n.z, 0.6f);
    EXPECT_FLOAT_EQ(n.w, 0.8f);

    // A quarter turn about z takes x to y.
    const Vector3 v = transformCoord({1, 0, 0}, matrixRotationZ(std::numbers::pi_v<float> / 2));
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
}

using Lighting = GpuTest;

TEST_F(Lighting, DirectionalLightLightsFacesTurnedTowardsIt)
{
    struct LitVertex {
        float x, y, z, nx, ny, nz;
        uint32_t color;
    };
    const uint32_t format = vfPosition | vfNormal | vfDiffuse;
    // The struct is copied byte for byte into the buffer, so its layout must match the stride the
    // device uses for this format: six floats and a 32-bit colour, 28 bytes.
    static_assert(sizeof(LitVertex) == vertexStride(vfPosition | vfNormal | vfDiffuse));
    // Left quad faces the light (normal against its direction), right quad faces away.
    const LitVertex v[8] = {
        {0, 0, 0, 0, 0, -1, 0xFF00FF00u},   {32, 0, 0, 0, 0, -1, 0xFF00FF00u}, {0, 64, 0, 0, 0, -1, 0xFF00FF00u},
        {32, 64, 0, 0, 0, -1, 0xFF00FF00u}, {32, 0, 0, 0, 0, 1, 0xFF00FF00u},  {64, 0, 0, 0, 0, 1, 0xFF00FF00u},
        {32, 64, 0, 0, 0, 1, 0xFF00FF00u},  {64, 64, 0, 0, 0, 1, 0xFF00FF00u},
    };
    cVertexBuffer buffer(sizeof v);
    auto bytes = buffer.lock();
    std::memcpy(bytes.data(), v, sizeof v);
    buffer.unlock();

    // Ambient, specular and emissive are zeroed so only the diffuse term can light a face. With
    // the light's ambient also zero, a face that gets no diffuse light comes out black.
    Material material;
    material.ambient = {0, 0, 0, 1};
    material.specular = {0, 0, 0, 1};
    material.emissive = {0, 0, 0, 1};
    m_device->setMaterial(material);
    Light light;
    light.ambient = {0, 0, 0, 1};
    m_device->setLight(light);
    m_device->enableLight(true);
    m_device->setLighting(true);
    m_device->setAlphaTest(false);
    m_device->setAlphaBlend(false);
    m_device->setVertexFormat(format);
    m_device->setStreamSource(&buffer, sizeof(LitVertex));
    ASSERT_TRUE(m_device->drawPrimitive(PrimitiveType::triangleStrip, 0, 2));
    // Starting at vertex 4, the second strip draws the right quad from the last four vertices.
    ASSERT_TRUE(m_device->drawPrimitive(PrimitiveType::triangleStrip, 4, 2));

    EXPECT_TRUE(near(pixel(10, 30), 0xFF00FF00u)) << "lit by the vertex colour as diffuse material";
    EXPECT_TRUE(near(pixel(50, 30), 0xFF000000u)) << "turned away: no ambient, no light";

    m_device->setLighting(false);
    // With lighting off, the same right quad is drawn again over the black one and takes its
    // vertex colour unchanged.
    ASSERT_TRUE(m_device->drawPrimitive(PrimitiveType::triangleStrip, 4, 2));
    EXPECT_TRUE(near(pixel(50, 30), 0xFF00FF00u)) << "unlit: the vertex colour itself";
}

} // namespace
