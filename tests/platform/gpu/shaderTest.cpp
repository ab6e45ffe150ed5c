/*
 * Builds version 1.1 vertex shader token streams by hand, turns them into bytes, and runs them
 * either through the device or straight through the translator. The VertexShaders fixture loads a
 * transposed orthographic projection into constants c0..c3, which the streams read with m4x4. Each
 * device test then sets its own extra constants, selects the shader, draws a quad and checks
 * pixels. The translator test feeds it malformed streams and expects an error message, not a
 * crash.
 */
#include "gpuFixture.h"

#include "platform/gpu/shaderTranslator.h"

namespace {

using namespace platform;

// Token builders for version 1.1 vertex shaders.
enum Reg : uint32_t { temp = 0, input = 1, constant = 2, address = 3, rastOut = 4, attrOut = 5, texOut = 6 };
uint32_t dst(Reg type, uint32_t index, uint32_t mask = 0xF)
{
    // Bit 31 marks a parameter token, the register type starts at bit 28, the write mask at bit 16
    // and the index sits in the low bits, so dst(rastOut, 0) is 0xC00F0000.
    return 0x80000000u | type << 28 | mask << 16 | index;
}
uint32_t src(Reg type, uint32_t index, uint32_t swizzle = 0xE4, bool relative = false)
{
    // Same layout as dst, but the swizzle takes the mask's place and bit 13 is set for a read
    // relative to the address register.
    return 0x80000000u | type << 28 | swizzle << 16 | (relative ? 1u << 13 : 0u) | index;
}
constexpr uint32_t version11 = 0xFFFE0101u, endToken = 0x0000FFFFu;
constexpr uint32_t opMov = 1, opMul = 5, opM4x4 = 20;

std::vector<uint8_t> bytes(const std::vector<uint32_t>& words)
{
    std::vector<uint8_t> out;
    // Each word goes out low byte first, so version11 becomes the bytes 01 01 FE FF.
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(w >> (8 * i)));
    return out;
}

// Scales the sprite to half size, projects it with c0..c3, passes colour and texture through.
std::vector<uint32_t> halfSizeShader()
{
    // Reads c4 to scale the position and c0..c3 to project it; the comment block before the end
    // token has to be skipped, not parsed as instructions.
    return {version11,       opMul,           dst(temp, 0), src(input, 0),    src(constant, 4),
            opM4x4,          dst(rastOut, 0), src(temp, 0), src(constant, 0), opMov,
            dst(attrOut, 0), src(input, 5),   opMov,        dst(texOut, 0),   src(input, 7),
            0x0002FFFEu,     0x12345678u,     0x9ABCDEF0u, // a comment of two words
            endToken};
}

class VertexShaders : public GpuTest {
protected:
    void setViewProjection()
    {
        // The product is transposed so that m4x4, which takes one dot product per constant
        // register, uses its columns; the sixteen floats fill the four registers from c0.
        const Matrix vp = matrixTranspose(matrixMultiply(
            matrixIdentity(), matrixOrthoOffCenterLH(0, float(size), float(size), 0, -32752.0f, 15000.0f)));
        m_device->setVertexShaderConstant(0, &vp.m[0][0], 4);
    }
};

TEST_F(VertexShaders, ShaderTransformsAQuad)
{
    const auto code = bytes(halfSizeShader());
    const uint32_t shader = m_device->createVertexShader(code.data(), code.size());
    ASSERT_NE(shader, 0u);
    setViewProjection();
    const float half[4] = {0.5f, 0.5f, 1.0f, 1.0f};
    // c4 halves x and y and keeps z and w, so the 64 pixel quad covers only 0..32.
    m_device->setVertexShaderConstant(4, half, 1);
    m_device->setVertexShader(shader);
    auto tex = texture(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu});
    m_device->setTexture(0, tex.get());
    quad(0, 0, 64, 64, 0xFFFFFFFFu);

    // Each of the 2 x 2 texels covers 16 x 16 pixels of the halved quad: (5, 5) falls in the
    // first, (24, 5) in the second and (5, 24) in the third.
    EXPECT_TRUE(near(pixel(5, 5), 0xFFFF0000u));
    EXPECT_TRUE(near(pixel(24, 5), 0xFF00FF00u));
    EXPECT_TRUE(near(pixel(5, 24), 0xFF0000FFu));
    EXPECT_TRUE(near(pixel(48, 48), 0xFF000000u)) << "the shader halved the quad";

    m_device->deleteVertexShader(shader);
    m_device->setTexture(0, nullptr);
    // With the shader deleted, a fixed vertex format has to be set again before the same quad
    // fills all 64 x 64 pixels.
    m_device->setVertexFormat(vfSprite);
    quad(0, 0, 64, 64, 0xFF00FF00u);
    EXPECT_TRUE(near(pixel(48, 48), 0xFF00FF00u)) << "back on the fixed vertex format";
}

TEST_F(VertexShaders, PictureStoredAtItsOwnSizeSitsInItsPartOfTheTexture)
{
    // Five columns in a texture 8 wide, stored 6 wide: through the shader as without it, the
    // columns take 5/8 of the quad and the rest is the clear colour.
    const auto code = bytes(halfSizeShader());
    const uint32_t shader = m_device->createVertexShader(code.data(), code.size());
    setViewProjection();
    const float half[4] = {0.5f, 0.5f, 1.0f, 1.0f};
    m_device->setVertexShaderConstant(4, half, 1);
    m_device->setVertexShader(shader);
    const std::vector<uint32_t> columns = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu};
    auto tex = texture(5, 1, columns);
    ASSERT_EQ(tex->storedWidth(), 6u);
    m_device->setTexture(0, tex.get());
    m_device->clear(clearTarget, 0xFF000000u, 1.0f);
    quad(0, 0, 64, 64, 0xFFFFFFFFu);
    // The halved quad is 32 pixels wide and spans the texture's 8 texel width, four pixels to a
    // texel: x = 13 gives column 3, and from x = 20 on only the clear colour shows.
    for (uint32_t x = 0; x < 32; ++x)
        EXPECT_EQ(pixel(x, 5), x / 4 < 5 ? columns[x / 4] : 0xFF000000u) << "at " << x;
    m_device->deleteVertexShader(shader);
}

TEST_F(VertexShaders, RelativeAddressingPicksTheConstant)
{
    // a0 is written with mask 1 only, and the colour read carries the relative flag, so its
    // register index 7 is offset by a0.x.
    const std::vector<uint32_t> words = {version11,
                                         opM4x4,
                                         dst(rastOut, 0),
                                         src(input, 0),
                                         src(constant, 0),
                                         opMov,
                                         dst(address, 0, 1),
                                         src(constant, 6, 0x00), // a0.x = c6.x
                                         opMov,
                                         dst(attrOut, 0),
                                         src(constant, 7, 0xE4, true),
                                         endToken};
    const auto code = bytes(words);
    const uint32_t shader = m_device->createVertexShader(code.data(), code.size());
    setViewProjection();
    const float index[4] = {2.0f, 0, 0, 0};
    const float colours[12] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1}; // c7 red, c8 green, c9 blue
    m_device->setVertexShaderConstant(6, index, 1);
    m_device->setVertexShaderConstant(7, colours, 3);
    m_device->setVertexShader(shader);
    quad(0, 0, 64, 64, 0xFFFFFFFFu);
    EXPECT_TRUE(near(pixel(30, 30), 0xFF0000FFu)) << "c[a0.x + 7] with a0.x = 2 is c9";
}

TEST(ShaderTranslator, BadStreamsGiveAnErrorNotACrash)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> words;
    };
    // Each stream breaks one rule: a wrong version token, a missing or cut-off end, an opcode or
    // register index out of range, an output read as a source, a comment longer than what is left,
    // or a parameter token where an opcode belongs.
    const Case cases[] = {
        {"pixel shader version", {0xFFFF0101u, endToken}},
        {"version 2", {0xFFFE0200u, endToken}},
        {"no end token", {version11, opMov, dst(rastOut, 0), src(input, 0)}},
        {"instruction cut short", {version11, opMov, dst(rastOut, 0)}},
        {"unknown opcode", {version11, 77, dst(rastOut, 0), src(input, 0), endToken}},
        {"temporary register 12", {version11, opMov, dst(temp, 12), src(input, 0), endToken}},
        {"constant register 96", {version11, opMov, dst(rastOut, 0), src(constant, 96), endToken}},
        {"texture output 8", {version11, opMov, dst(texOut, 8), src(input, 0), endToken}},
        {"reading an output", {version11, opMov, dst(temp, 0), src(rastOut, 0), endToken}},
        {"comment past the end", {version11, 0x0009FFFEu, endToken}},
        {"parameter where an instruction belongs", {version11, src(input, 0), endToken}},
        {"mul into the address register",
         {version11, opMul, dst(address, 0, 1), src(input, 0), src(input, 0), endToken}},
    };
    for (const Case& c : cases) {
        const auto code = bytes(c.words);
        const ShaderTranslation t = translateVertexShader(code.data(), code.size());
        EXPECT_FALSE(t.ok) << c.name;
        // rfind from position 0 returns 0 only when the message starts with the prefix.
        EXPECT_EQ(t.error.rfind("Vertex shader: ", 0), 0u) << c.name << ": " << t.error;
    }
    // Six bytes, a whole version word and then half a word, give a length that is not a multiple
    // of four.
    const uint8_t odd[6] = {0x01, 0x01, 0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_FALSE(translateVertexShader(odd, sizeof odd).ok);
    EXPECT_FALSE(translateVertexShader(nullptr, 0).ok);

    // The well-formed stream still translates, which shows that each failure above comes from its
    // own defect.
    const auto good = bytes(halfSizeShader());
    EXPECT_TRUE(translateVertexShader(good.data(), good.size()).ok);
}

TEST_F(VertexShaders, DeviceRefusesAnUntranslatableShader)
{
    const auto code = bytes({version11, 77, endToken});
    // The device reports the translator's failure by throwing cGpuError.
    EXPECT_THROW(m_device->createVertexShader(code.data(), code.size()), cGpuError);
}

} // namespace
