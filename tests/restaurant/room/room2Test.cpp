/*
 * Tests cRoom2, the second world's room, and its moving decorations: schools of fish between two
 * generation points, bubbles from each porthole, a diver who rises into a porthole, and drops from
 * a leak that an upgraded staircase removes. cRoom2Ini builds o_room_2.ini from replaceable key
 * blocks, so each test can change one emitter. live<T>() counts registered objects, which lets
 * tests check both spawning and clean-up. The static helpers schoolSize, rowStep and bubbleTilt
 * are checked directly, and the decoration classes are also created alone under m_parent and
 * stepped with frame(). Timings assume 50 frames a second.
 */
#include "engine/log/cLogManager.h"
#include "restaurant/room/cRoom2.h"
#include "roomFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace roomtest;
using P = cPlayerProfile;

struct cRoom2Ini {
    // Equal bounds make the defaults predictable: three fish per school, a new school every 5 s,
    // and a diver who comes after 3 s and stays 2 s.
    std::string fish = "fish_pos_y=100,200\nmin_fish_speed=0.5\nmax_fish_speed=1\nmin_fishes_count=3\n"
                       "max_fishes_count=3\nmin_gen_time=5\nmax_gen_time=5\n";
    std::string bubbles = "x_offset=30\ny_offset=50\nampl_koeff=0.5\nmin_scale=0.4\nmax_scale=1\nmin_speed=0.2\n"
                          "max_speed=0.5\nmin_gen_time=1\nmax_gen_time=2\n";
    std::string diver = "min_speed=0.2\nmax_speed=0.2\ntime_between_animation_cycles=1\nmin_appearance_time=3\n"
                        "max_appearance_time=3\ntime_in_window=2\n";
    std::string drops = "drop_speed=0.2\ndrop_acceleration=0\nstart_position=244,30\nend_position=244,236\n"
                        "min_gen_time=1\nmax_gen_time=2\n";

    std::string text() const
    {
        std::string t = "[FISH_GENERATION_POINT]\n" + fish + "[LEFT_FISH_GENERATION_POINT]\nposition=100,96\n" +
                        "[RIGHT_FISH_GENERATION_POINT]\nposition=700,96\n[BUBBLE_EMITTER]\n" + bubbles;
        for (int k = 1; k <= 4; ++k)
            t += "[ELLUMINATOR" + std::to_string(k) + "]\nposition=" + std::to_string(50 + 140 * k) + ",96\n";
        t += "[DROP_EMITTER]\n" + drops + "[DIVER_APPEARANCE]\n" + diver;
        t += "[FISH]\nanim_frame_count=2\nanim_length=0.5\nanim_frame_size=40,20\n"
             "[DIVER]\nanim_frame_count=4\nanim_length=1\nanim_looped=0\n"
             "[DROP]\nanim_frame_count=4\nanim_length=0.6\nanim_looped=0\n";
        return t;
    }
};

class Room2Test : public RoomTest {
protected:
    std::unique_ptr<cRoom2> build(const cRoom2Ini& ini = cRoom2Ini())
    {
        loadConfigs({{"Config/o_room_2.ini", ini.text()}});
        return std::make_unique<cRoom2>(m_parent.get());
    }
};

const std::string folder = "Game/Worlds/2/Interior/Room/";

TEST_F(Room2Test, ANewProfileShowsTheFirstLooksAndHasTheLeak)
{
    auto room = build();
    const std::pair<size_t, const char*> expected[] = {
        {cRoom2::layerFloor, "floor01.dds"},
        {cRoom2::layerWall, "wall01.dds"},
        {cRoom2::layerTableUpper, "table_upper01.dds"},
        {cRoom2::layerTableLower1, "table_lower101.dds"},
        {cRoom2::layerTableLower2, "table_lower201.dds"},
        {cRoom2::layerBullEyes, "bulls_eyes01.dds"},
        {cRoom2::layerNearDoor, "near_door01.dds"},
        {cRoom2::layerStairs, "stairs01.dds"},
        {cRoom2::layerTubes, "tubes01.dds"},
    };
    for (const auto& [layer, name] : expected) {
        EXPECT_EQ(room->getLayer(layer).getMainTexture().str(), folder + name);
        EXPECT_TRUE(room->getLayer(layer).isVisible()) << name;
    }
    for (size_t layer = cRoom2::layerBlinds; layer <= cRoom2::layerPillars; ++layer)
        EXPECT_FALSE(room->getLayer(layer).isVisible()) << layer;
    for (size_t k = 0; k < cRoom2::portholeCount; ++k)
        EXPECT_EQ(room->getWater(k).getMainTexture().str(), folder + "water0" + std::to_string(k + 1) + ".dds");
    ASSERT_NE(room->getDropEmitter(), nullptr);
    // The first drop waits max_gen_time, 2 s, rather than a random time.
    EXPECT_FLOAT_EQ(room->getDropEmitter()->timer, 2.0f) << "the first drop falls after max_gen_time";
    EXPECT_FLOAT_EQ(room->getDiverAppearance().timer, 3.0f);
    // Emitter 1 belongs to the porthole at (330, 96). Its y adds y_offset 50, giving 146, and its
    // x is left as the porthole's.
    EXPECT_TRUE(pointEquals(room->getBubbleEmitter(1).position, {330.0f, 146.0f})) << "porthole + y_offset";
}

TEST_F(Room2Test, AnUpgradedStaircaseStopsTheLeak)
{
    m_profile->setUpgrade(P::world2StaircaseLevel, 2);
    m_profile->setUpgrade(P::world2FishLevel, 1);
    auto room = build();
    // Staircase level 2 builds no drop emitter, so no drop ever appears.
    EXPECT_EQ(room->getDropEmitter(), nullptr);
    EXPECT_EQ(room->getLayer(cRoom2::layerStairs).getMainTexture().str(), folder + "stairs02.dds");
    EXPECT_TRUE(room->getLayer(cRoom2::layerFish).isVisible());
    frames(*room, 200);
    EXPECT_EQ(live<cRoomDrop>(), 0u);
}

TEST(Room2Generators, SchoolSizeAndRowsNeverWrapOrDivideByZero)
{
    struct cCase {
        uint32_t min, max;
        int r;
        uint32_t count;
        float step;
    };
    // r is a random value from 0 to 32767. With bounds 1 and 5, r 32767 gives 5 and r 0 gives 1.
    // rowStep spreads the fish over y 100 to 200 as (200 - 100) / (count - 1), for example 50 for
    // three fish, and gives 0 for one fish or none. An absurd upper bound is held to
    // largestSchool.
    const cCase cases[] = {
        {3, 3, 12345, 3, 50.0f}, // three rows 100, 150, 200
        {0, 0, 32767, 0, 0.0f}, // no fish at all
        {1, 1, 0, 1, 0.0f}, // one fish swims on row 0
        {1, 5, 32767, 5, 25.0f}, // both ends can occur
        {1, 5, 0, 1, 0.0f},
        {5, 2, 32767, 5, 25.0f}, // bounds the wrong way round: the smaller count
        {0, 4000000000u, 32767, cRoom2::largestSchool, 100.0f / (cRoom2::largestSchool - 1)},
    };
    for (const cCase& c : cases) {
        cFishGenerator g;
        g.yRange = {100.0f, 200.0f};
        g.minCount = c.min;
        g.maxCount = c.max;
        const uint32_t count = cRoom2::schoolSize(g, c.r);
        EXPECT_EQ(count, c.count) << c.min << ".." << c.max;
        EXPECT_FLOAT_EQ(cRoom2::rowStep(g, count), c.step) << c.min << ".." << c.max;
    }
}

TEST(Room2Generators, BubbleTiltStaysWithinHalfThePortholeAngle)
{
    cBubbleEmitter e;
    e.xOffset = 30.0f;
    e.yOffset = 50.0f;
    // Worked numbers: atan(30 / 50) is about 0.540, so half is about 0.270.
    const float half = std::atan(30.0f / 50.0f) * 0.5f;
    // A random value of 0.9 tilts by +half and 0.2 by -half. A last argument of 0 gives no tilt.
    EXPECT_FLOAT_EQ(cRoom2::bubbleTilt(e, 0.9f, 1.0f), half);
    EXPECT_FLOAT_EQ(cRoom2::bubbleTilt(e, 0.2f, 1.0f), -half);
    EXPECT_FLOAT_EQ(cRoom2::bubbleTilt(e, 0.9f, 0.0f), 0.0f);
    e.xOffset = e.yOffset = 0.0f;
    // With both offsets zero the tilt is exactly 0, not NaN.
    EXPECT_EQ(cRoom2::bubbleTilt(e, 0.9f, 1.0f), 0.0f) << "no NaN from 0 / 0";
    e.xOffset = 30.0f;
    EXPECT_FALSE(std::isnan(cRoom2::bubbleTilt(e, 0.9f, 1.0f)));
}

TEST_F(Room2Test, ASchoolOfThreeSwimsOnItsRowsAcrossToTheOtherPoint)
{
    auto room = build();
    frame(*room);
    // Three fish per school times two generation points.
    ASSERT_EQ(live<cRoomFish>(), 6u) << "both points send a school on the first frame";
    int fromLeft = 0;
    float rows[3] = {100.0f, 150.0f, 200.0f};
    std::vector<float> ys;
    for (cRoomFish* fish : cObjectRegistry<cRoomFish>::instances()) {
        EXPECT_GE(fish->getSpeed(), 0.5f);
        EXPECT_LE(fish->getSpeed(), 1.0f);
        // The ratio is the fish's speed divided by min_fish_speed, 0.5.
        EXPECT_FLOAT_EQ(fish->getRatio(), fish->getSpeed() / 0.5f);
        // A positive direction means the fish came from the left point and heads for x 700.
        if (fish->getDirection() > 0) {
            ++fromLeft;
            EXPECT_FLOAT_EQ(fish->getTarget().x, 700.0f);
            EXPECT_FALSE(fish->testTransformFlag(transformMirrorY));
            ys.push_back(fish->getPosition().y);
        } else {
            EXPECT_FLOAT_EQ(fish->getTarget().x, 100.0f);
            EXPECT_TRUE(fish->testTransformFlag(transformMirrorY)) << "fish towards smaller x are mirrored";
        }
    }
    EXPECT_EQ(fromLeft, 3);
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(ys[i], rows[i], 10.0f) << "at most half a frame height off its row";
    // Right after sending a school, the point's timer is reset to the 5 s drawn from min_gen_time
    // and max_gen_time.
    EXPECT_FLOAT_EQ(room->getLeftFish().timer, 5.0f - 0.0f);
    // 600 units at 250 * speed per second: all gone within 5 s, before the next school.
    frames(*room, 240);
    EXPECT_EQ(live<cRoomFish>(), 0u);
}

TEST_F(Room2Test, FaultyFishSettingsSendSaneSchools)
{
    struct cCase {
        const char* keys;
        size_t fish;
    };
    // Counts are per point and doubled for the two points. Bounds 4 and 2 yield 4 per point, and
    // 70 and 500 are both held to largestSchool.
    const cCase cases[] = {
        {"min_fishes_count=0\nmax_fishes_count=0\n", 0},
        {"min_fishes_count=1\nmax_fishes_count=1\n", 2},
        {"min_fishes_count=4\nmax_fishes_count=2\n", 8},
        {"min_fishes_count=70\nmax_fishes_count=500\n", 2 * cRoom2::largestSchool},
    };
    for (const cCase& c : cases) {
        // Opening the "game" channel sends the clipping messages to common/game.log, where the
        // test looks for them.
        cLogManager logs;
        logs.getChannel("game", true);
        cRoom2Ini ini;
        ini.fish = std::string("fish_pos_y=100,200\nmin_fish_speed=0\nmax_fish_speed=1\nmin_gen_time=5\n"
                               "max_gen_time=5\n") +
                   c.keys;
        m_resources.reset();
        m_files.reset();
        auto room = build(ini);
        frame(*room);
        EXPECT_EQ(live<cRoomFish>(), c.fish) << c.keys;
        // A school larger than the room draws is cut, and the log says so.
        const std::string log = filetest::readBytes(m_folder / "common/game.log");
        for (const char* said :
             {"key \"min_fishes_count\" of Config/o_room_2.ini [FISH_GENERATION_POINT]: \"70\"; 64",
              "key \"max_fishes_count\" of Config/o_room_2.ini [FISH_GENERATION_POINT]: \"500\"; 64"})
            EXPECT_EQ(log.find(said) != std::string::npos, c.fish == 2 * cRoom2::largestSchool) << log;
        // The next school's timer is set even when the school was empty.
        EXPECT_FLOAT_EQ(room->getLeftFish().timer, 5.0f) << "the timer is drawn again even for no fish";
        for (cRoomFish* fish : cObjectRegistry<cRoomFish>::instances()) {
            // min_fish_speed is 0 here, and the ratio must still come out finite.
            EXPECT_TRUE(std::isfinite(fish->getRatio())) << "a slowest speed of 0 divides nothing";
            EXPECT_TRUE(std::isfinite(fish->getPosition().y));
        }
    }
}

TEST_F(Room2Test, BubblesRiseStraightWithoutOffsetsAndTheBigOnesShrink)
{
    cRoom2Ini ini;
    ini.bubbles = "x_offset=0\ny_offset=0\nampl_koeff=0\nmin_scale=0.4\nmax_scale=1\nmin_speed=0.5\n"
                  "max_speed=0.5\nmin_gen_time=10\nmax_gen_time=10\n";
    auto room = build(ini);
    frame(*room);
    // Four portholes, one bubble each on the first frame.
    ASSERT_EQ(live<cRoomBubble>(), 4u) << "one per porthole on the first frame";
    for (cRoomBubble* bubble : cObjectRegistry<cRoomBubble>::instances()) {
        // With zero offsets and zero amplitude, every bubble rises straight up along (0, 1).
        EXPECT_TRUE(pointEquals(bubble->getDirection(), {0.0f, 1.0f}));
        const bool big = bubble->getScale().x >= 0.7f;
        // Bubbles at scale 0.7 or more shrink towards min_scale 0.4; smaller ones get 0.
        EXPECT_EQ(bubble->getShrinkTo(), big ? 0.4f : 0.0f);
    }
    // 96 - 20 units at 100 per second, or shrinking away first.
    frames(*room, 60);
    EXPECT_EQ(live<cRoomBubble>(), 0u);
}

TEST_F(Room2Test, ABubbleAtTheMidpointShrinksAndAPlainOneRisesTo20)
{
    loadConfigs({});
    // Both bubbles start at scale 0.7 and speed 0.5. One has a shrink target of 0.4 and the other
    // 0.
    auto* mid = new cRoomBubble(m_parent.get(), 0.7f, 0.4f, 0.5f, {100, 100}, {0, 1}, 0.0f);
    auto* plain = new cRoomBubble(m_parent.get(), 0.7f, 0.0f, 0.5f, {200, 100}, {0, 1}, 0.0f);
    int frames = 0;
    while (live<cRoomBubble>() == 2 && frames < 100) {
        frame(*m_parent);
        ++frames;
    }
    // Worked number: 0.3 of scale at 0.5 per second takes 0.6 s, which is 30 frames.
    EXPECT_NEAR(frames, 30, 1) << "0.3 of scale at 0.5 per second";
    ASSERT_EQ(live<cRoomBubble>(), 1u);
    EXPECT_EQ(*cObjectRegistry<cRoomBubble>::instances().begin(), plain);
    (void)mid;
    while (live<cRoomBubble>() == 1 && frames < 200) {
        frame(*m_parent);
        ++frames;
    }
    // The plain bubble rises from y 100 and is removed once it is below 20, about 41 frames in
    // total.
    EXPECT_NEAR(frames, 41, 1) << "80 units at 100 per second, finished below 20";
}

TEST_F(Room2Test, TheDiverComesOnlyWhileIdleAndSinksWhenHisWindowEnds)
{
    auto room = build();
    cRoomDiver& diver = room->getDiver();
    // Returns the frame on which done() first holds, or -1 if it never holds within 1000 frames.
    const auto framesUntil = [&](auto done) {
        for (int n = 1; n <= 1000; ++n) {
            frame(*room);
            if (done())
                return n;
        }
        return -1;
    };
    // 3 s of idle time at 50 frames a second.
    EXPECT_NEAR(framesUntil([&] { return !diver.isIdle(); }), 151, 1);
    EXPECT_EQ(diver.getState(), cRoomDiver::stateRising);
    const float wait = room->getDiverAppearance().timer;
    EXPECT_FLOAT_EQ(wait, 3.0f);
    const float startX = diver.getPosition().x;
    EXPECT_TRUE(startX == 190.0f || startX == 330.0f) << "one of the first two portholes";
    // 50 units at 0.2 * 250 per second.
    EXPECT_NEAR(framesUntil([&] { return diver.getState() == cRoomDiver::stateInWindow; }), 50, 1);
    EXPECT_FLOAT_EQ(diver.getPosition().y, 96.0f);
    // Two seconds in the window, then down.
    EXPECT_NEAR(framesUntil([&] { return diver.getState() == cRoomDiver::stateSinking; }), 101, 1);
    // Leaving the window cuts the diver's routine short and resets its animation time to 0.
    EXPECT_FLOAT_EQ(diver.getLayerTime(0), 0.0f) << "the routine is cut off and reset";
    // The appearance countdown is frozen while the diver is out and resumes once he is idle again.
    EXPECT_FLOAT_EQ(room->getDiverAppearance().timer, wait) << "no countdown while the diver is out";
    EXPECT_NEAR(framesUntil([&] { return diver.isIdle(); }), 50, 1);
    frame(*room);
    EXPECT_LT(room->getDiverAppearance().timer, wait);
}

TEST_F(Room2Test, TheDiversRoutinePlaysThreeTemposWithShorterPauses)
{
    // Only the DIVER section is given; the diver here is driven by start alone.
    loadConfigs({{"Config/o_room_2.ini", "[DIVER]\nanim_frame_count=4\nanim_length=1\nanim_looped=0\n"}});
    auto* diver = new cRoomDiver(m_parent.get());
    diver->start({100, 100}, {100, 100}, 1.0f, 100.0f, 1.0f);
    frame(*m_parent);
    ASSERT_EQ(diver->getState(), cRoomDiver::stateInWindow);
    std::vector<std::pair<int32_t, float>> pauses;
    int32_t phase = diver->getPhase();
    // A gap is recorded each time the phase moves to an odd value. Phases 3, 5 and 1 give gaps of
    // 0.5, 0.25 and 1.0, then the cycle comes back to 3.
    for (int n = 0; n < 2000 && pauses.size() < 4; ++n) {
        frame(*m_parent);
        if (diver->getPhase() != phase) {
            phase = diver->getPhase();
            if (phase % 2 == 1)
                pauses.push_back({phase, diver->getGap()});
        }
    }
    ASSERT_EQ(pauses.size(), 4u);
    EXPECT_EQ(pauses[0].first, 3);
    EXPECT_FLOAT_EQ(pauses[0].second, 0.5f);
    EXPECT_EQ(pauses[1].first, 5);
    EXPECT_FLOAT_EQ(pauses[1].second, 0.25f);
    EXPECT_EQ(pauses[2].first, 1);
    EXPECT_FLOAT_EQ(pauses[2].second, 1.0f);
    EXPECT_EQ(pauses[3].first, 3);
}

TEST_F(Room2Test, ADropFallsAtAConstantSpeedAndFadesWithItsSplash)
{
    loadConfigs({{"Config/o_room_2.ini", "[DROP]\nanim_frame_count=1\nanim_length=3\nanim_looped=0\n"}});
    auto* drop = new cRoomDrop(m_parent.get(), 0.2f, 0.0f, {100, 0}, {100, 100});
    frame(*m_parent);
    // Worked number: 250 * 0.2 = 50 units a second, which is 1 unit per 20 ms frame, so 100 units
    // take 100 frames.
    EXPECT_FLOAT_EQ(drop->getPosition().y, 1.0f) << "250 * 0.2 per second";
    int frames = 1;
    while (drop->getPosition().y < 100.0f && frames < 200) {
        frame(*m_parent);
        ++frames;
    }
    EXPECT_EQ(frames, 100);
    EXPECT_FLOAT_EQ(drop->getPosition().x, 100.0f);
    std::vector<int> alphas;
    while (live<cRoomDrop>() == 1 && frames < 400) {
        alphas.push_back(drop->getVertexAlpha(0));
        frame(*m_parent);
        ++frames;
    }
    EXPECT_EQ(live<cRoomDrop>(), 0u);
    // Opaque until 2 s, then down to 0 at 3 s.
    EXPECT_EQ(alphas[90], 255);
    EXPECT_NEAR(alphas[125], 127, 8) << "half way through the fade";
    EXPECT_LE(alphas.back(), 5);
}

TEST_F(Room2Test, ALongSplashHoldsItsAlphaToAByte)
{
    loadConfigs({{"Config/o_room_2.ini", "[DROP]\nanim_frame_count=1\nanim_length=6\nanim_looped=0\n"}});
    // The drop starts below its end point.
    auto* drop = new cRoomDrop(m_parent.get(), 0.2f, 0.0f, {100, 200}, {100, 100});
    frame(*m_parent);
    EXPECT_FLOAT_EQ(drop->getPosition().y, 100.0f) << "a start below the end lands at once";
    int lowest = 255, previous = 255;
    bool rising = false;
    for (int n = 0; n < 400 && live<cRoomDrop>() == 1; ++n) {
        frame(*m_parent);
        if (live<cRoomDrop>() == 0)
            break;
        const int alpha = drop->getVertexAlpha(0);
        rising = rising || alpha > previous;
        previous = alpha;
        lowest = std::min(lowest, alpha);
    }
    // Six seconds of splash must fade steadily without the alpha wrapping past 0.
    EXPECT_FALSE(rising) << "the fade never wraps round";
    EXPECT_LT(lowest, 10);
}

TEST_F(Room2Test, AFishAtSpeedOneSwims250UnitsASecond)
{
    loadConfigs({});
    auto* fish = new cRoomFish(m_parent.get(), -1, 1.0f, 2.0f, 2, {0, 0});
    fish->setPosition({500, 50});
    EXPECT_EQ(fish->getMainTexture().str(), folder + "fish02.dds");
    // One second is 50 frames, so at speed 1 the fish moves 250 units left, from x 500 to 250.
    frames(*m_parent, 50);
    EXPECT_NEAR(fish->getPosition().x, 250.0f, 0.01f);
    frames(*m_parent, 50);
    // Another second brings it to its target at x 0, where it is removed.
    EXPECT_EQ(live<cRoomFish>(), 0u);
}

TEST_F(Room2Test, TheRoomTakesEveryDecorationWithIt)
{
    auto room = build();
    frames(*room, 120);
    EXPECT_GT(live<cRoomFish>() + live<cRoomBubble>(), 0u);
    EXPECT_EQ(live<cRoomDiver>(), 1u);
    // Destroying the room removes every fish, bubble, drop and the diver with it.
    room.reset();
    EXPECT_EQ(live<cRoomFish>() + live<cRoomBubble>() + live<cRoomDrop>() + live<cRoomDiver>(), 0u);
}

} // namespace
