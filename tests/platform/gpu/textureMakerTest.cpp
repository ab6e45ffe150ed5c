#include "gpuFixture.h"

#include "platform/gpu/cGlState.h"
#include "platform/gpu/cTextureMaker.h"

#include <GL/gl.h>

namespace {

using namespace platform;

using TextureMakerTest = GpuTest;

// The maker hands a texture's name over only once its storage is made and finished on its own
// context: taken as soon as it may be, the texture already has the sides asked for here, and a
// write into its far corner reaches it (a name handed over first passes every drawing check: a
// failed write only sends the picture to a texture of its own).
TEST_F(TextureMakerTest, ATexturesNameIsHandedOverOnlyWithItsStorage)
{
    if (!m_device->startTextureMaker())
        GTEST_SKIP() << "no context sharing the device's on this driver";
    cTextureMaker& maker = *m_device->textureMaker();
    for (const uint32_t side : {2048u, 1024u, 2048u}) {
        SCOPED_TRACE(side);
        maker.order(side, side);
        const std::unique_ptr<cTexture> texture = maker.take(cTextureMaker::noLimit);
        ASSERT_NE(texture, nullptr);
        m_device->glState().bindTexture(texture->glName());
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(width, GLint(side));
        EXPECT_EQ(height, GLint(side));
        const std::vector<uint32_t> texels(16, 0xFF336699u);
        EXPECT_TRUE(texture->write(side - 4, side - 4, 4, 4, texels.data()));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    EXPECT_EQ(maker.ordered(), 0u);
}

} // namespace
