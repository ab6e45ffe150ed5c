/*
 * Tests each short-lived effect on the fixture's counting parent: rising scores and action texts,
 * coins, messages, smoke puffs, stars, and the cook's flour burst with its puffs. Effects are made
 * with new under a parent and driven by frame(), which advances the fake clock, updates the parent
 * and sweeps the delete-later set. framesUntilGone counts frames until a registry is empty. The
 * tests follow an effect's numbers frame by frame, how scores at one spot wait for each other, the
 * defaults used when a configuration is unloaded, and that destroying effects through their
 * registries takes them off their parent and out of the delete-later set.
 */
#include "effectsFixture.h"
#include "engine/scene/depthBands.h"
#include "restaurant/effects/cFxCookBurst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace {

using namespace effecttest;

// The number of live instances of T, read from its registry.
template <class T>
size_t live()
{
    return cObjectRegistry<T>::instances().size();
}

// ---- flying score

TEST_F(EffectsTest, AFlyScoreFadesInRisesAndEndsItself)
{
    // Never deleted by the test: the score ends itself and leaves its registry.
    auto* score = new cFxFlyScore(m_parent.get(), cWideString(L"+25"), {400, 300}, 0xFFFF00);
    EXPECT_FALSE(score->isVisible());
    frame();
    EXPECT_TRUE(score->isVisible()) << "alone, it shows on its first update";
    EXPECT_FLOAT_EQ(score->getAlpha(), 10.0f);
    EXPECT_FLOAT_EQ(score->getPosition().y, 299.0f);
    EXPECT_EQ(score->getVertexAlpha(0), 10);
    // 255 / 500 per second: opaque after about half a second, then fading out ever faster.
    const int frames = 1 + framesUntilGone<cFxFlyScore>();
    EXPECT_GT(frames, 40);
    EXPECT_LT(frames, 75);
}

// The fixture's files align and space the two rising texts of the level as
// their code never does: what the file says is what they show.
TEST_F(EffectsTest, ARisingTextKeepsTheLayoutItsFileGives)
{
    auto* score = new cFxFlyScore(m_parent.get(), cWideString(L"+25"), {400, 300}, 0xFFFF00);
    auto* word = new cFxActionText(m_parent.get(), "hands_full", {400, 300});
    const struct {
        const char* what;
        const cText* text;
        int32_t align;
        uint32_t spacing;
    } cases[] = {{"flying score", score, alignRight, 28}, {"action text", word, alignLeft, 24}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.text->getAlign(), c.align) << c.what;
        EXPECT_EQ(c.text->getLineSpacing(), c.spacing) << c.what;
    }
    EXPECT_EQ(score->getLayoutMode(), 0);
    EXPECT_EQ(score->getTextSize(), 20);
    EXPECT_FLOAT_EQ(score->getExtent(), 20.0f) << "one text unit is one pixel";
    // Running both effects until they are gone keeps teardown's registry check from failing.
    EXPECT_GT(framesUntilGone<cFxFlyScore>(), 0);
    EXPECT_GT(framesUntilGone<cFxActionText>(), 0);
}

// Frames of zero length must not end a score before it has been seen. After three of them it is
// still live and visible, and the next real frame raises its alpha.
TEST_F(EffectsTest, AFlyScoreWhoseFirstFramesTakeNoTimeIsNotEndedUnseen)
{
    auto* score = new cFxFlyScore(m_parent.get(), cWideString(L"+5"), {400, 300}, 0xFFFF00);
    for (int i = 0; i < 3; ++i)
        frame(0); // a paused game: no time passes
    ASSERT_EQ(live<cFxFlyScore>(), 1u);
    EXPECT_TRUE(score->isVisible());
    frame();
    EXPECT_GT(score->getAlpha(), 0.0f);
    EXPECT_GT(framesUntilGone<cFxFlyScore>(), 0);
}

// The visible scores among the live ones.
int shownScores()
{
    // Waiting scores are live but hidden, so only visible ones count here.
    int n = 0;
    for (const cFxFlyScore* s : cObjectRegistry<cFxFlyScore>::instances())
        n += s->isVisible() ? 1 : 0;
    return n;
}

TEST_F(EffectsTest, ScoresAtOnePlaceRiseAsAColumn)
{
    for (int i = 0; i < 3; ++i)
        new cFxFlyScore(m_parent.get(), cWideString(L"+1"), {200, 400}, 0xFFFF00);
    frame();
    EXPECT_EQ(shownScores(), 1) << "one rises at once, the others wait";
    int frames = 1;
    // The loop ends once two scores have shown, counting one that has ended as shown, since the
    // live count drops below 3 only when a score ends.
    while (shownScores() + (3 - static_cast<int>(live<cFxFlyScore>())) < 2 && frames < 200) {
        frame();
        ++frames;
    }
    // The first has risen 60 units or is gone; either way the next follows it.
    EXPECT_GE(frames, 40);
    // Exactly one live score is still hidden.
    EXPECT_EQ(live<cFxFlyScore>() - static_cast<size_t>(shownScores()), 1u) << "the third waits for the second";
    EXPECT_GT(framesUntilGone<cFxFlyScore>(), 0);
}

TEST_F(EffectsTest, AScoreMoreThanSixtyBelowAnotherShowsAtOnce)
{
    new cFxFlyScore(m_parent.get(), cWideString(L"+1"), {200, 400}, 0xFFFF00);
    // 461 is 61 below 400, more than 60, so it shows at once. Below, 440 is only 40 below, so it
    // waits.
    auto* below = new cFxFlyScore(m_parent.get(), cWideString(L"+1"), {200, 461}, 0xFFFF00);
    frame();
    EXPECT_TRUE(below->isVisible());
    cObjectRegistry<cFxFlyScore>::destroyAll();

    new cFxFlyScore(m_parent.get(), cWideString(L"+1"), {200, 400}, 0xFFFF00);
    auto* close = new cFxFlyScore(m_parent.get(), cWideString(L"+1"), {200, 440}, 0xFFFF00);
    frame();
    EXPECT_FALSE(close->isVisible());
    cObjectRegistry<cFxFlyScore>::destroyAll();
}

// ---- coin and message

TEST_F(EffectsTest, ACoinFliesAlongItsNormalisedDirectionAndFadesInAFewFrames)
{
    // The direction (3, 4) normalises to (0.6, 0.8), so one frame moves the coin (6, 8). Alpha 255
    // - 5000 × 0.02 = 155, and two more frames take it to 55 and then below 0.
    auto* coin = new cFxMoney(m_parent.get(), true, {100, 100}, {3, 4}, 10.5f);
    EXPECT_FLOAT_EQ(coin->getDepth(), 10.5f);
    EXPECT_EQ(coin->getMainTexture().str(), "Game/Worlds/Common/Items/money_gold.dds");
    frame();
    EXPECT_FLOAT_EQ(coin->getPosition().x, 106.0f);
    EXPECT_FLOAT_EQ(coin->getPosition().y, 108.0f);
    EXPECT_FLOAT_EQ(coin->getAlpha(), 155.0f);
    EXPECT_EQ(framesUntilGone<cFxMoney>(), 2) << "255 alpha at 5000 per second";
}

TEST_F(EffectsTest, ACoinWithoutDirectionFadesWhereItIs)
{
    // The first argument picks the texture: true gives gold, false silver. A zero direction is not
    // normalised into NaN, and the coin stays where it is.
    auto* coin = new cFxMoney(m_parent.get(), false, {100, 100}, {0, 0}, 1.0f);
    EXPECT_EQ(coin->getMainTexture().str(), "Game/Worlds/Common/Items/money_silver.dds");
    frame();
    EXPECT_FALSE(std::isnan(coin->getPosition().x));
    EXPECT_TRUE(pointEquals(coin->getPosition(), {100, 100}));
    EXPECT_GT(framesUntilGone<cFxMoney>(), 0);
}

TEST_F(EffectsTest, AMessagePopsBouncesRestsAndSwellsAway)
{
    auto* message = new cFxMessage(m_parent.get(), cFxMessage::kindExpert, {400, 300});
    EXPECT_EQ(message->getMainTexture().str(), "Game/Effects/expert.dds");
    EXPECT_FLOAT_EQ(message->getCurrentScale(), 1.5f);
    int frames = 0;
    while (message->getPhase() < 3 && frames < 100) {
        frame(10);
        ++frames;
    }
    EXPECT_FLOAT_EQ(message->getAlpha(), 255.0f) << "opaque by the end of its first bounce";
    EXPECT_FLOAT_EQ(message->getCurrentScale(), 1.0f);
    // Filtering is tested only for being cleared once the message rests at scale 1.
    EXPECT_FALSE(message->getFlags() & spriteUseFiltering) << "cleared while it rests at scale 1";
    frame(10);
    EXPECT_FLOAT_EQ(message->getCurrentScale(), 1.0f) << "resting";
    // With 10 ms frames this is about 70 frames at rest, 4 to swell and 20 to fade, around 94 in
    // all.
    const int rest = framesUntilGone<cFxMessage>(1000, 10);
    // 0.7 s at rest, 0.04 s to swell to 1.2, then 255 / 1300 s to fade.
    EXPECT_GE(rest, 90);
    EXPECT_LE(rest, 96);
}

// ---- smoke and stars

TEST_F(EffectsTest, ASmokePuffSwellsToItsTopAndShrinksAway)
{
    auto* smoke = new cFxWaiterSmoke(m_parent.get(), {300, 300}, 300.0f, {1, 0}, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(smoke->getScale().x, 0.2f);
    EXPECT_FLOAT_EQ(smoke->getWhiteLayer()->getScale().x, 0.5f);
    // The puff takes the given depth 300 plus 0.1, and its white layer plus 0.2.
    EXPECT_FLOAT_EQ(smoke->getDepth(), 300.1f);
    EXPECT_FLOAT_EQ(smoke->getWhiteLayer()->getDepth(), 300.2f);
    const float growth = smoke->getGrowth();
    ASSERT_GE(growth, 1.0f);
    ASSERT_LT(growth, 3.0f);
    frame();
    EXPECT_FLOAT_EQ(smoke->getWhiteLayer()->getScale().x, smoke->getScale().x) << "one scale for both";
    // 0.9 to swell from 0.2 to 1.1, 1.0 to shrink to 0.1, at `growth` per second.
    const float expected = 1.9f / growth / 0.02f;
    // For example, a growth of 2 gives 1.9 / 2 / 0.02 = 47.5 frames.
    const int frames = 1 + framesUntilGone<cFxWaiterSmoke>();
    EXPECT_NEAR(frames, expected, 2.0f);
}

TEST_F(EffectsTest, ParticlesScatterAroundTheirSpawnPointWithARandomRateShare)
{
    // Seeds whose first offsets are (0, 0) and far out: the share is a quarter as large near.
    const auto offsetsFor = [](uint32_t seed, int n) {
        cRandom::srand(seed);
        const int a = cRandom::rand() % n;
        const int b = cRandom::rand() % n;
        return std::pair<int, int>(a, b);
    };
    uint32_t nearSeed = 0, farSeed = 0;
    // Looks for one seed whose two draws are both 0, and one whose pair lies at least 10 from the
    // origin.
    for (uint32_t seed = 1; seed < 100000 && (!nearSeed || !farSeed); ++seed) {
        const auto [a, b] = offsetsFor(seed, 15);
        if (a == 0 && b == 0 && !nearSeed)
            nearSeed = seed;
        if (a * a + b * b >= 100 && !farSeed)
            farSeed = seed;
    }
    ASSERT_TRUE(nearSeed && farSeed);
    // The fifth draw after seeding, modulo 10000, is the random share of the shrink rate.
    const auto shareOf = [](uint32_t seed) {
        cRandom::srand(seed);
        for (int i = 0; i < 4; ++i)
            cRandom::rand();
        return static_cast<float>(cRandom::rand() % 10000);
    };

    cRandom::srand(nearSeed);
    auto* star = new cFxWaiterStar(m_parent.get(), {200, 200}, {0, 1}, 0.0f, 3.0f);
    EXPECT_TRUE(pointEquals(star->getPosition(), {200, 200}));
    // For a share of 5000, the near star's shrink is 3 + 5000 / 20000 = 3.25, against 3 + 5000 /
    // 5000 = 4.0 for a far one.
    EXPECT_FLOAT_EQ(star->getShrink(), 3.0f + shareOf(nearSeed) / 20000.0f);
    EXPECT_FLOAT_EQ(star->getDepth(), depthband::kFloorTrail) << "on the floor, under him wherever he runs";
    EXPECT_FLOAT_EQ(star->getScale().x, 0.8f) << "the configured scale";

    cRandom::srand(farSeed);
    auto* far = new cFxWaiterStar(m_parent.get(), {200, 200}, {0, 1}, 0.0f, 3.0f);
    const cPoint offset = far->getPosition() - cPoint(200, 200);
    EXPECT_GE(vectorLength(offset), 10.0f);
    EXPECT_LE(std::fabs(offset.x), 14.0f);
    EXPECT_LE(std::fabs(offset.y), 14.0f);
    EXPECT_FLOAT_EQ(far->getShrink(), 3.0f + shareOf(farSeed) / 5000.0f);
    EXPECT_FLOAT_EQ(far->getDepth(), depthband::kFloorTrail);
    // Runs the stars out so their registry is empty at teardown.
    framesUntilGone<cFxWaiterStar>();
}

TEST_F(EffectsTest, AStarShrinksToATenthAndEnds)
{
    auto* star = new cFxWaiterStar(m_parent.get(), {200, 200}, {1, 0}, 100.0f, 4.0f);
    const float shrink = star->getShrink();
    const float x = star->getPosition().x;
    frame();
    // Speed 100 over a 0.02 s frame moves the star 2 units.
    EXPECT_FLOAT_EQ(star->getPosition().x, x + 2.0f);
    EXPECT_NEAR(star->getScale().x, 0.8f - 0.02f * shrink, 1e-5f);
    const int frames = 1 + framesUntilGone<cFxWaiterStar>();
    // The scale falls by 0.7, from 0.8 to 0.1. For a shrink of 4.5 that is 0.7 / 4.5 / 0.02, about
    // 7.8 frames.
    EXPECT_NEAR(frames, 0.7f / shrink / 0.02f, 1.5f);
}

// ---- flour

TEST_F(EffectsTest, ABurstSendsFiveWavesAndStartsOverWhenActivatedAgain)
{
    auto burst = std::make_unique<cFxCookBurst>(m_parent.get());
    burst->place({300, 200}, 50.0f);
    // Frames of 45 ms: the waves at 0, 0.3, 0.4, 0.6 and 0.7 s fall on frames 1, 8, 11, 16 and 19.
    const std::pair<int, size_t> counts[] = {{1, 6},   {7, 6},   {8, 12},  {10, 12}, {11, 14},
                                             {15, 14}, {16, 16}, {18, 16}, {19, 18}};
    int at = 0;
    for (const auto& [frameNumber, puffs] : counts) {
        while (at < frameNumber) {
            frame(45);
            ++at;
        }
        EXPECT_EQ(live<cFxFlour>(), puffs) << "after frame " << frameNumber;
    }
    for (int i = 0; i < 20; ++i)
        frame(45);
    // After the last wave the stage stays one past waveCount and does not keep counting.
    EXPECT_EQ(burst->getStage(), cFxCookBurst::waveCount + 1) << "silent, not counting on";

    const cFxFlour* first = *cObjectRegistry<cFxFlour>::instances().begin();
    const float depth = first->getDepth();
    EXPECT_GE(depth, 50.1f);
    burst->setDepth(900.0f);
    EXPECT_FLOAT_EQ(burst->getDepth(), 0.0f);
    EXPECT_FLOAT_EQ(first->getDepth(), depth) << "the cook's depth stops at the burst";

    burst->deactivate();
    frame(20);
    EXPECT_EQ(burst->getStage(), 0);
    cObjectRegistry<cFxFlour>::destroyAll();
    // The one remaining child is the burst itself.
    EXPECT_EQ(m_parent->children, 1) << "destroyed puffs leave the burst";
    burst->activate();
    frame(20);
    EXPECT_EQ(live<cFxFlour>(), 6u) << "the waves start over";
    burst.reset();
    EXPECT_EQ(live<cFxFlour>(), 0u) << "the burst takes its puffs with it";
    EXPECT_EQ(m_parent->children, 0);
}

TEST_F(EffectsTest, PuffLifetimesFollowTheirFadeRates)
{
    struct Case {
        float alphaRate;
        float seconds;
    } cases[] = {{-280.0f, 255.0f / 280.0f}, {-100.0f, 2.55f}};
    for (const Case& c : cases) {
        cFlourDesc d;
        d.direction = {1, 0.1f};
        d.speed = 10;
        d.scale = 0.1f;
        d.scaleRate = 5.0f;
        d.scaleAccel = -10.0f;
        d.maxScale = 1.3f;
        d.angleRate = -20;
        d.alpha = 255.0f;
        d.alphaRate = c.alphaRate;
        auto* puff = new cFxFlour(m_parent.get(), d);
        EXPECT_TRUE(puff->testFlag(spriteUseFiltering));
        frame(10);
        EXPECT_FLOAT_EQ(puff->getState().angle, 360.0f) << "an angle below 0 becomes 360";
        for (int i = 0; i < 54; ++i)
            frame(10);
        // From 0.1 at rate 5 with an acceleration of -10, growth stops at 0.5 s near 0.1 + 2.5 -
        // 1.25 = 1.35, so the 1.3 cap holds the scale.
        EXPECT_NEAR(puff->getState().scale, 1.3f, 1e-4f) << "grown to its largest";
        EXPECT_FLOAT_EQ(puff->getState().scaleRate, 0.0f) << "growth has stopped by 0.55 s";
        const int frames = 55 + framesUntilGone<cFxFlour>(1000, 10);
        // The tolerance of 0.011 s is about one 10 ms frame.
        EXPECT_NEAR(frames * 0.01f, c.seconds, 0.011f);
    }
}

// ---- lifetime and sweep

TEST_F(EffectsTest, AnEffectQueuedForDeletionAndThenDestroyedByItsRegistryDiesOnce)
{
    // The coin is queued twice and the score once, then both are destroyed through their
    // registries. That has to take each off its parent and out of the delete-later set, so the
    // final sweep has nothing left to free.
    auto* coin = new cFxMoney(m_parent.get(), true, {0, 0}, {1, 0}, 0.0f);
    new cFxMoney(m_parent.get(), true, {0, 0}, {0, 1}, 0.0f);
    auto* score = new cFxFlyScore(m_parent.get(), cWideString(L"1"), {0, 0}, 0);
    deleteLater(coin);
    deleteLater(coin); // a second request changes nothing
    deleteLater(score);
    EXPECT_EQ(m_parent->children, 3);
    cObjectRegistry<cFxMoney>::destroyAll();
    cObjectRegistry<cFxFlyScore>::destroyAll();
    EXPECT_EQ(m_parent->children, 0) << "destroyed effects leave their parent";
    EXPECT_TRUE(cLogicManager::deleteLaterSet().empty()) << "and the delete-later set";
    cLogicManager::sweepDeleteLater(); // would free the coin a second time
}

TEST_F(EffectsTest, AnEffectWhoseConfigurationIsNotLoadedFliesWithDefaults)
{
    // Effects start in the middle of a frame (a coin when money is taken, the
    // cook's flour): with its file gone each is built all the same, flies
    // its course and leaves with its registry.
    const std::pair<const char*, std::function<void(cWidget*)>> cases[] = {
        {"Config/fx_money.ini",
         [](cWidget* p) {
             new cFxMoney(p, true, {0, 0}, {1, 0}, 0.0f);
         }},
        {"Config/fx_waiter_star.ini",
         [](cWidget* p) {
             new cFxWaiterStar(p, {0, 0}, {1, 0}, 0.0f, 1.0f);
         }},
        {"Config/fx_waiter_smoke.ini",
         [](cWidget* p) {
             new cFxWaiterSmoke(p, {0, 0}, 1.0f, {1, 0}, 1.0f, 1.0f);
         }},
        {"Config/fx_flour.ini", [](cWidget* p) { new cFxCookBurst(p); }},
        {"Config/fx_fly_score.ini",
         [](cWidget* p) {
             new cFxFlyScore(p, cWideString(L"1"), {0, 0}, 0);
         }},
        {"Config/fx_message.ini",
         [](cWidget* p) {
             new cFxMessage(p, cFxMessage::kindGoal, {0, 0});
         }},
    };
    for (const auto& [file, make] : cases) {
        SCOPED_TRACE(file);
        // Unloading comes before building. Effects from earlier cases keep flying through the
        // later cases' frames, with several files gone by then.
        m_resources->unloadByName(cNarrowString(file));
        ASSERT_NO_THROW(make(m_parent.get()));
        for (int n = 0; n < 10; ++n)
            ASSERT_NO_THROW(frame());
    }
    EXPECT_GT(live<cFxFlour>(), 0u) << "the burst sent its flour";
    for (cFxFlour* flour : cObjectRegistry<cFxFlour>::instances())
        EXPECT_TRUE(std::isfinite(flour->getPosition().x) && std::isfinite(flour->getPosition().y));
    cObjectRegistry<cFxMoney>::destroyAll();
    cObjectRegistry<cFxWaiterStar>::destroyAll();
    cObjectRegistry<cFxWaiterSmoke>::destroyAll();
    cObjectRegistry<cFxFlour>::destroyAll();
    cObjectRegistry<cFxFlyScore>::destroyAll();
    cObjectRegistry<cFxMessage>::destroyAll();
    EXPECT_EQ(m_parent->children, 1) << "only the burst, which is no registered effect";
}

TEST_F(EffectsTest, LeavingALevelWhileEffectsFlyDestroysThemAll)
{
    // A separate level parent, which frame() does not update, so the frame below is run on it by
    // hand.
    auto level = std::make_unique<cCountingParent>();
    level->show();
    new cFxFlyScore(level.get(), cWideString(L"+10"), {100, 100}, 0xFFFF00);
    new cFxMoney(level.get(), true, {100, 100}, {1, 1}, 1.0f);
    new cFxMessage(level.get(), cFxMessage::kindGoal, {400, 300});
    new cFxWaiterStar(level.get(), {200, 200}, {1, 0}, 10.0f, 3.0f);
    new cFxWaiterSmoke(level.get(), {200, 200}, 200.0f, {1, 0}, 10.0f, 1.5f);
    new cFxCookBurst(level.get());
    m_now += 20;
    m_timer->update();
    level->update();
    EXPECT_EQ(live<cFxFlour>(), 6u);
    // One star and one puff are queued for deletion before their registries or the level destroy
    // them.
    deleteLater(*cObjectRegistry<cFxWaiterStar>::instances().begin());
    deleteLater(*cObjectRegistry<cFxFlour>::instances().begin());
    // The level's destructor empties these four; the rest go with its children.
    cObjectRegistry<cFxFlyScore>::destroyAll();
    cObjectRegistry<cFxMessage>::destroyAll();
    cObjectRegistry<cFxMoney>::destroyAll();
    cObjectRegistry<cFxWaiterStar>::destroyAll();
    // The smoke and the burst are left as children of the level.
    EXPECT_EQ(level->children, 2) << "the smoke and the burst";
    level.reset();
    // Destroying through a registry, or together with the level, also empties the delete-later
    // set, so the sweep frees nothing a second time.
    EXPECT_TRUE(cLogicManager::deleteLaterSet().empty());
    cLogicManager::sweepDeleteLater();
}

} // namespace
