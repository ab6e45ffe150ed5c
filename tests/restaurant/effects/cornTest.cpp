/*
 * Tests cFxCornEmitter and the cFxCorn kernels it throws, on the room fixture's parent with a
 * looped two-frame animation configured. Each test runs frames through the fixture and counts live
 * kernels in their registry. An active emitter throws a kernel on its first frame and then after
 * random pauses, and its sway moves between its amplitude limits. Each kernel bounces once and
 * ends itself, and its depth lies between its machine and what stands in front of it. Destroying
 * any one emitter removes every live kernel.
 */
#include "restaurant/effects/cFxCornEmitter.h"
#include "restaurant/room/roomFixture.h"
#include "ui/cPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace roomtest;

class CornTest : public RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        loadConfigs({{"Config/fx_corn.ini", "[COMMON]\nanim_frame_count=2\nanim_length=0.3\nanim_looped=1\n"}});
    }
    // Every emitter sits at (350, 184) on the fixture's parent with 3.0 as its fifth argument, so
    // only amplitude, angle, interval and lifetime vary between tests.
    std::unique_ptr<cFxCornEmitter> emitter(float amplitude, float angle, float interval, float lifetime)
    {
        return std::make_unique<cFxCornEmitter>(m_parent.get(), cPoint(350, 184), amplitude, angle, 3.0f, interval,
                                                lifetime);
    }
};

TEST_F(CornTest, AnActiveEmitterThrowsAtOnceAndDeactivatingResetsIt)
{
    auto e = emitter(30.0f, 0.7f, 0.6f, 0.9f);
    frame(*e);
    EXPECT_EQ(live<cFxCorn>(), 1u);
    // A sway of 2 after one frame at 100 per second puts each frame at 0.02 s.
    EXPECT_FLOAT_EQ(e->getSway(), 2.0f) << "100 units per second";
    EXPECT_GE(e->getTimer(), 0.0f);
    EXPECT_LT(e->getTimer(), 0.6f);
    frames(*e, 40);
    // The sway may pass its amplitude by at most one frame's step of 2 before it turns back.
    EXPECT_LE(std::abs(e->getSway()), 30.0f + 2.0f);
    e->deactivate();
    frame(*e);
    // Deactivating puts sway, direction and timer back to their starting values, so the next
    // activation throws at once like a new emitter.
    EXPECT_EQ(e->getSway(), 0.0f);
    EXPECT_EQ(e->getSwayDir(), 1.0f);
    EXPECT_EQ(e->getTimer(), 0.0f);
    const size_t before = live<cFxCorn>();
    frames(*e, 60);
    EXPECT_LE(live<cFxCorn>(), before) << "kernels in flight keep flying, no new ones";
    // Sixty frames, 1.2 s, outlast the 0.9 s lifetime, so every earlier kernel has ended by now.
    EXPECT_EQ(live<cFxCorn>(), 0u);
    e->activate();
    frame(*e);
    EXPECT_EQ(live<cFxCorn>(), 1u) << "throws at once again";
}

TEST_F(CornTest, KernelsLiveTheirLifetimeAndBounceBeforeTheEnd)
{
    struct cCase {
        float lifetime;
        int bounceFrame;
        int lastFrame;
    };
    // At 0.02 s a frame, a 0.9 s lifetime is 45 frames and a 1.2 s lifetime is 60.
    for (const cCase c : {cCase{0.9f, 30, 45}, cCase{1.2f, 45, 60}}) {
        // Not deleted here: the second loop runs frames until the kernel ends itself and leaves
        // its registry.
        auto* kernel = new cFxCorn(m_parent.get(), {100, 300}, {1.0f, 3.0f}, 1, c.lifetime);
        // Each kernel draws its scale from [0.5, 1.2).
        EXPECT_GE(kernel->getScale().x, 0.5f);
        EXPECT_LT(kernel->getScale().x, 1.2f);
        int n = 0;
        while (!kernel->hasLanded() && n < 200) {
            frame(*m_parent);
            ++n;
        }
        EXPECT_NEAR(n, c.bounceFrame, 1) << c.lifetime;
        EXPECT_LE(kernel->getVelocity().y, 0.0f + 3.0f);
        while (live<cFxCorn>() > 0 && n < 200) {
            frame(*m_parent);
            ++n;
        }
        EXPECT_NEAR(n, c.lastFrame, 1) << c.lifetime;
    }
}

TEST_F(CornTest, AKernelThrownStraightUpNeitherDriftsNorSpins)
{
    auto* kernel = new cFxCorn(m_parent.get(), {100, 300}, {0.0f, 3.0f}, -1, 0.9f);
    frame(*m_parent);
    EXPECT_FLOAT_EQ(kernel->getPosition().x, 100.0f);
    EXPECT_LT(kernel->getPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(kernel->getAngle(), 360.0f) << "turning the falling way, 0 becomes 360";
    frames(*m_parent, 10);
    EXPECT_FLOAT_EQ(kernel->getPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(kernel->getAngle(), 360.0f);
    // After 11 frames, 0.22 s, the kernel is still alive, so it has to be destroyed through its
    // registry before teardown.
    cObjectRegistry<cFxCorn>::destroyAll();
}

// Kernels fly in front of the machine that throws them, a lower one over a
// higher one, but never over what stands in front of the machine: the waiter
// at its stand point, a whole depth unit further.
TEST_F(CornTest, KernelsFlyInFrontOfTheirMachineAndUnderWhateverStandsBeforeIt)
{
    cPicture machine(m_parent.get());
    machine.setDepth(234.0f);
    // An interval of 0.05 keeps several kernels in the air at once, so the depth order among them
    // gets tested.
    cFxCornEmitter thrower(&machine, cPoint(350, 184), 30.0f, 0.7f, 3.0f, 0.05f, 0.9f);
    for (int n = 0; n < 60; ++n) {
        frame(thrower);
        std::vector<const cFxCorn*> kernels(cObjectRegistry<cFxCorn>::instances().begin(),
                                            cObjectRegistry<cFxCorn>::instances().end());
        for (const cFxCorn* kernel : kernels) {
            EXPECT_GT(kernel->getDepth(), machine.getDepth());
            // With the machine at 234, every kernel must lie strictly between 234 and 236.
            EXPECT_LT(kernel->getDepth(), machine.getDepth() + 1.0f + 1.0f) << "under what stands in front";
            for (const cFxCorn* other : kernels)
                if (other->getPosition().y > kernel->getPosition().y + 0.5f) {
                    EXPECT_GT(other->getDepth(), kernel->getDepth()) << "the lower one over the higher one";
                }
        }
    }
    EXPECT_GT(live<cFxCorn>(), 1u);
    cObjectRegistry<cFxCorn>::destroyAll();
}

TEST_F(CornTest, DestroyingOneEmitterTakesEveryKernel)
{
    auto a = emitter(30.0f, 0.7f, 0.6f, 0.9f);
    auto b = emitter(10.0f, 0.34f, 1.2f, 1.2f);
    frame(*a);
    frame(*b);
    ASSERT_EQ(live<cFxCorn>(), 2u);
    a.reset();
    EXPECT_EQ(live<cFxCorn>(), 0u);
    // The surviving emitter must keep running after its own kernel was taken by the other's
    // destruction.
    frame(*b);
}

TEST_F(CornTest, RangesBelowOneStepDrawNothingAndDivideByNothing)
{
    // Zero, a tiny value and a negative range each give exactly 0 instead of a random draw.
    EXPECT_EQ(cFxCornEmitter::randomFraction(0.0f), 0.0f);
    EXPECT_EQ(cFxCornEmitter::randomFraction(0.00001f), 0.0f);
    EXPECT_EQ(cFxCornEmitter::randomFraction(-1.0f), 0.0f);
    for (int n = 0; n < 100; ++n) {
        const float f = cFxCornEmitter::randomFraction(0.6f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 0.6f);
    }
    // With no pause the emitter throws every frame, and with amplitude and angle 0 each kernel has
    // horizontal velocity 0.
    auto e = emitter(0.0f, 0.0f, 0.0f, 0.5f);
    frames(*e, 3);
    EXPECT_EQ(live<cFxCorn>(), 3u) << "no pause: one kernel a frame";
    for (cFxCorn* kernel : cObjectRegistry<cFxCorn>::instances())
        EXPECT_FLOAT_EQ(kernel->getVelocity().x, 0.0f);
}

} // namespace
