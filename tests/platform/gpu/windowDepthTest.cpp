// The window's framebuffer is asked for directly, past the device.
#define GL_GLEXT_PROTOTYPES 1
#include "gpuFixture.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

using namespace platform;

using WindowDepth = GpuTest;

// The depth test holds wherever the device draws: in its own picture, or, on a driver without
// off-screen buffers (the suite runs this again with Mesa hiding them), in the window, which only
// then has a depth buffer.
TEST_F(WindowDepth, TheDepthTestHoldsAndOnlyAWindowDrawnInHasDepth)
{
    m_device->makeCurrent();
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint windowDepth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &windowDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    if (m_device->picture().persists())
        EXPECT_EQ(windowDepth, 0) << "the device's picture has the depth buffer";
    else
        EXPECT_GE(windowDepth, 16) << "drawn in the window";

    m_device->setDepthTest(true);
    m_device->setDepthWrite(true);
    m_device->setDepthFunc(CompareFunc::lessEqual);
    m_device->clear(clearTarget | clearDepth, 0xFF000000u, 1.0f);
    quad(8, 8, 40, 40, 0xFF00FF00u, 0.25f);
    quad(0, 0, 64, 64, 0xFFFF0000u, 0.75f);
    EXPECT_TRUE(near(pixel(20, 20), 0xFF00FF00u)) << "the nearer quad stays in front";
    EXPECT_TRUE(near(pixel(50, 50), 0xFFFF0000u));
}

} // namespace
