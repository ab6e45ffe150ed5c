/*
 * Drives the coffee machine and the popcorn maker through their work cycle frame by frame, on
 * configuration texts written into the fixture's data folder before any station is built. A
 * waiter's visit, the done event, starts work. A visit while the station works is refused. Once
 * the generation time has passed on the fixture's fixed-step timer, the station offers its item
 * until visits take it. Levels are read from the profile when a station is constructed, so each
 * test calls upgrade first. Frame counts in the expectations are the generation time divided by
 * the timer step.
 */
#include "stationFixture.h"

#include "restaurant/stations/cCoffeeStation.h"
#include "restaurant/stations/cPopcornStation.h"

using namespace stationtest;

namespace {

// Brews 1 s (0.6 s from level 3); a looped work animation of 0.4 s.
const char* const coffeeIni = R"([COMMON]
position=280,190
deep=1011
anim_frame_size=60,90
generation_time=1.0
dec_generation_time=0.4
sound_delay=0.1
steam_scale=1,1
steam_offset=0,-40
steam_offset_1=-10,-40
steam_offset_2=10,-40
v1=0,0
v2=60,0
v3=60,90
v4=0,90
[STEAM]
anim_frame_count=4
anim_length=0.8
anim_looped=1
[STAND]
anim_frame_count=2
anim_length=0.3
anim_looped=0
[WORK]
anim_frame_count=4
anim_length=0.4
anim_looped=1
)";

// This config has no anim_frame_size and no v4. Its LIGHT_1 section names a picture of its own,
// yet the lamp texture check expects lamp.dds regardless.
const char* const popcornIni = R"([COMMON]
position=350,160
generation_time=2.0
dec_generation_time=0.5
v1=0,0
v2=60,0
v3=60,90
[STAND]
anim_frame_count=2
anim_length=0.2
anim_looped=0
[WORK]
anim_frame_count=4
anim_length=0.4
anim_looped=1
[LIGHT_1]
position=330,130
picture=Game/Effects/other.dds
)";

// Writes both stations' configs up front; each test then picks the level through upgrade and
// constructs the station afterwards.
class CoffeePopcornTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        writeConfig("Config/o_coffee_station.ini", coffeeIni);
        writeConfig("Config/o_popcorn_station.ini", popcornIni);
        // Each update advances the timer by 0.05 s, so 1 s of work takes 20 frames.
        m_timer.step = 0.05f;
    }
    // Frames until the station offers something, at most `limit`.
    static int framesUntilOffer(cGameObject& station, int limit)
    {
        // Counting starts at 1, so the result includes the update on which the offer appeared; -1
        // means no offer came within the limit.
        for (int frame = 1; frame <= limit; ++frame) {
            station.update();
            if (station.getOffer().what != eOffer::nothing)
                return frame;
        }
        return -1;
    }
};

TEST_F(CoffeePopcornTest, CoffeeBatchOfTwo)
{
    // Level 2 gives a batch of two cups; the 02 in the texture names matches this level.
    upgrade(cPlayerProfile::coffeeStationLevel, 2);
    cCoffeeStation coffee(nullptr);
    EXPECT_EQ(coffee.getKind(), eObjectKind::coffeeStation);
    EXPECT_EQ(coffee.getOffer(), cOffer::nothing()) << "it starts empty";
    EXPECT_EQ(coffee.getCapacity(), 2);
    // The rest layer has one frame per cup count, empty included: a capacity of 2 gives 3 frames,
    // and frame 1 is the empty look.
    EXPECT_EQ(coffee.getLayerFrameCount(0), 3u);
    EXPECT_EQ(coffee.getLayerFrame(0), 1u);
    EXPECT_EQ(coffee.getMainTexture().str(), "Game/Worlds/1/Coffee_Station/stand02.dds");
    EXPECT_EQ(coffee.getGlow()->getMainTexture().str(), "Game/Worlds/1/Coffee_Station/glow02.dds");
    EXPECT_EQ(coffee.getSteam(0)->getMainTexture().str(), "Game/Effects/steam.dds");
    // The machine stands where it meets the floor; its steam keeps its distance above it.
    EXPECT_FLOAT_EQ(coffee.getDepth(), 235.0f);
    EXPECT_FLOAT_EQ(coffee.getSteam(0)->getDepth(), 239.0f);
    EXPECT_FLOAT_EQ(coffee.getSteam(1)->getDepth(), 240.0f);
    EXPECT_TRUE(pointEquals(coffee.getStandPoint(), {280, 250}));

    // The waiter's first visit switches it on.
    EXPECT_EQ(coffee.onEvent(cEvent::done()), eReply::accepted);
    // Brewing reports work state 1, swaps in the work texture and queues the machine sound once.
    EXPECT_TRUE(coffee.isBrewing());
    EXPECT_EQ(coffee.getWorkState(), 1);
    EXPECT_EQ(coffee.getMainTexture().str(), "Game/Worlds/1/Coffee_Station/work02.dds");
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sounds/game/coffee_mashine.ogg"});
    // A visit while it brews is refused and changes nothing.
    EXPECT_EQ(coffee.onEvent(cEvent::done()), eReply::refused);
    EXPECT_TRUE(coffee.isBrewing());

    // Even when shown and highlighted, the station keeps its highlight hidden while brewing.
    coffee.setShown(true);
    coffee.setHighlighted(true);
    EXPECT_FALSE(coffee.getHighlight()->isVisible()) << "no highlight while it brews";
    EXPECT_EQ(framesUntilOffer(coffee, 100), 20) << "1 s of brewing at 0.05 s a frame";
    EXPECT_EQ(coffee.getOffer(), cOffer::item(eItemKind::coffee));
    EXPECT_EQ(coffee.getReadyCount(), 2);
    EXPECT_EQ(coffee.getWorkState(), 0);
    EXPECT_EQ(coffee.getLayerFrame(0), 3u) << "two cups stand ready";
    // Six frames let the steam and glow come up before they are checked.
    run(coffee, 6);
    EXPECT_TRUE(coffee.getSteam(0)->isVisible());
    EXPECT_TRUE(coffee.getSteam(1)->isVisible());
    EXPECT_TRUE(coffee.getGlow()->isVisible());
    // Highlighting is requested again now that the station is ready, and this time it shows.
    coffee.setHighlighted(true);
    EXPECT_TRUE(coffee.getHighlight()->isVisible());

    // First cup: one puff fades, frame 2, still offering.
    EXPECT_EQ(coffee.onEvent(cEvent::done()), eReply::accepted);
    EXPECT_EQ(coffee.getOffer(), cOffer::item(eItemKind::coffee));
    EXPECT_EQ(coffee.getLayerFrame(0), 2u);
    // Ten frames let the puff of the cup just taken fade out, while the other cup's puff stays.
    run(coffee, 10);
    EXPECT_FALSE(coffee.getSteam(0)->isVisible());
    EXPECT_TRUE(coffee.getSteam(1)->isVisible());
    // Second cup: empty again.
    EXPECT_EQ(coffee.onEvent(cEvent::done()), eReply::accepted);
    EXPECT_EQ(coffee.getOffer(), cOffer::nothing());
    EXPECT_EQ(coffee.getLayerFrame(0), 1u);
    run(coffee, 10);
    EXPECT_FALSE(coffee.getSteam(1)->isVisible());
    EXPECT_FALSE(coffee.getGlow()->isVisible());
    // One pickup sound plays per cup taken.
    EXPECT_EQ(countSound("sounds/game/waiter_takes.ogg"), 2u);
    // The next visit brews a new batch.
    EXPECT_EQ(coffee.onEvent(cEvent::done()), eReply::accepted);
    EXPECT_TRUE(coffee.isBrewing());
}

TEST_F(CoffeePopcornTest, CoffeeLevelsSetBatchAndBrewingTime)
{
    struct Case {
        int32_t level;
        int32_t capacity;
        uint32_t restFrames;
        int brewFrames;
    };
    // Rest frames are capacity plus one, and steam 1 exists only with two cups. Brew time is
    // generation_time, less dec_generation_time from level 3: 1.0 s gives 20 frames, 0.6 s gives
    // 12.
    for (const Case& c : {Case{1, 1, 2, 20}, Case{2, 2, 3, 20}, Case{3, 2, 3, 12}}) {
        upgrade(cPlayerProfile::coffeeStationLevel, c.level);
        // The station is built inside the loop, so each iteration reads its level from the profile
        // at construction.
        cCoffeeStation coffee(nullptr);
        EXPECT_EQ(coffee.getCapacity(), c.capacity) << c.level;
        EXPECT_EQ(coffee.getLayerFrameCount(0), c.restFrames) << c.level;
        EXPECT_EQ(coffee.getSteam(1) != nullptr, c.capacity == 2) << c.level;
        coffee.onEvent(cEvent::done());
        EXPECT_EQ(framesUntilOffer(coffee, 100), c.brewFrames) << c.level;
    }
}

TEST_F(CoffeePopcornTest, CoffeeGlowPulses)
{
    upgrade(cPlayerProfile::coffeeStationLevel, 1);
    // A finer step of 0.005 s samples the glow closely: 0.255 s is 51 frames each way, and the 0.2
    // s rest is about 40.
    m_timer.step = 0.005f;
    cCoffeeStation coffee(nullptr);
    // With zero generation time, the single update after the visit finishes the brew.
    coffee.setGenerationTime(0.0f);
    coffee.onEvent(cEvent::done());
    coffee.update();
    ASSERT_EQ(coffee.getOffer(), cOffer::item(eItemKind::coffee));
    // 0 -> 255 in 0.255 s, a rest of 0.2 s, back down in 0.255 s.
    float highest = 0.0f;
    int restFrames = 0;
    // 140 frames cover 51 frames up, about 40 at the top and most of the 51 down, so the last
    // sample falls on the way down, below 255.
    for (int frame = 0; frame < 140; ++frame) {
        coffee.update();
        highest = std::max(highest, coffee.getGlowAlpha());
        restFrames += coffee.getGlowAlpha() == 255.0f;
    }
    EXPECT_FLOAT_EQ(highest, 255.0f);
    // The 0.011 s tolerance allows about two frames either side.
    EXPECT_NEAR(restFrames * 0.005f, 0.2f, 0.011f);
    EXPECT_LT(coffee.getGlowAlpha(), 255.0f);
}

TEST_F(CoffeePopcornTest, PopcornPortionCycle)
{
    upgrade(cPlayerProfile::popcornStationLevel, 1);
    cPopcornStation popcorn(nullptr);
    EXPECT_EQ(popcorn.getKind(), eObjectKind::popcornStation);
    EXPECT_EQ(popcorn.getOffer(), cOffer::nothing());
    EXPECT_FLOAT_EQ(popcorn.getDepth(), 210.0f);
    EXPECT_EQ(popcorn.getMainTexture().str(), "Game/Worlds/1/Popcorn_Station/stand01.dds");
    EXPECT_EQ(popcorn.getLamp(0)->getMainTexture().str(), "Game/Effects/lamp.dds") << "whatever the section says";
    EXPECT_FLOAT_EQ(popcorn.getLamp(0)->getDepth(), 218.0f);
    // The emitters run only while the station works.
    EXPECT_FALSE(popcorn.areEmittersActive());
    EXPECT_TRUE(pointEquals(popcorn.getStandPoint(), {350, 250}));

    EXPECT_EQ(popcorn.onEvent(cEvent::done()), eReply::accepted);
    EXPECT_TRUE(popcorn.isWorking());
    EXPECT_TRUE(popcorn.areEmittersActive());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sounds/game/popcorn_mashine.ogg"});
    // Ten frames into the work, a second visit is refused without resetting the timer, so only 30
    // of the 40 frames remain.
    run(popcorn, 10);
    EXPECT_EQ(popcorn.onEvent(cEvent::done()), eReply::refused) << "refused while working";
    EXPECT_TRUE(popcorn.isWorking());
    popcorn.setShown(true);
    popcorn.setHighlighted(true);
    EXPECT_FALSE(popcorn.getHighlight()->isVisible());

    // 2 s in all, the frames' float sum may need one more.
    EXPECT_NEAR(framesUntilOffer(popcorn, 100), 30, 1) << "the timer kept running through the refusal";
    EXPECT_EQ(popcorn.getOffer(), cOffer::item(eItemKind::popcorn));
    EXPECT_TRUE(popcorn.isReady());
    EXPECT_FALSE(popcorn.areEmittersActive());
    EXPECT_EQ(popcorn.getLayerFrame(0), 2u);
    EXPECT_TRUE(popcorn.getLamp(5)->isVisible());

    // Taking the portion turns the lamps off and returns the stand to its empty frame.
    EXPECT_EQ(popcorn.onEvent(cEvent::done()), eReply::accepted);
    EXPECT_EQ(popcorn.getOffer(), cOffer::nothing());
    EXPECT_FALSE(popcorn.getLamp(0)->isVisible());
    EXPECT_EQ(popcorn.getLayerFrame(0), 1u);
}

TEST_F(CoffeePopcornTest, PopcornLevelsShortenTheTimeOnce)
{
    // dec_generation_time of 0.5 is taken off only once: level 2 gives 1.5 s, and level 3 stays at
    // 1.5 s.
    for (auto [level, time] : {std::pair{1, 2.0f}, std::pair{2, 1.5f}, std::pair{3, 1.5f}}) {
        upgrade(cPlayerProfile::popcornStationLevel, level);
        EXPECT_FLOAT_EQ(cPopcornStation(nullptr).getGenerationTime(), time) << level;
    }
}

TEST_F(CoffeePopcornTest, PopcornLightsStepOnEnteringTheReadyLookAndRunOnAcrossPortions)
{
    // The frame the portion is ready steps the lights twice: once entering
    // the ready look, once as every ready frame does.
    upgrade(cPlayerProfile::popcornStationLevel, 1);
    cPopcornStation popcorn(nullptr);
    popcorn.onEvent(cEvent::done());
    framesUntilOffer(popcorn, 100);
    ASSERT_TRUE(popcorn.isReady());
    // Two steps of 0.05 s on the ready frame give 0.1; one ordinary frame after that gives 0.15.
    EXPECT_NEAR(popcorn.getLightPhase(), 0.1f, 1e-6f);
    popcorn.update();
    EXPECT_NEAR(popcorn.getLightPhase(), 0.15f, 1e-6f);
    // The first visit takes the portion and the second starts a new batch.
    popcorn.onEvent(cEvent::done());
    popcorn.onEvent(cEvent::done());
    // The next ready frame adds two more steps to 0.15, giving 0.25.
    framesUntilOffer(popcorn, 100);
    EXPECT_NEAR(popcorn.getLightPhase(), 0.25f, 1e-6f) << "a new ready period goes on where the last stopped";
}

TEST_F(CoffeePopcornTest, PopcornLampsDimInTheirWindows)
{
    upgrade(cPlayerProfile::popcornStationLevel, 1);
    cPopcornStation popcorn(nullptr);
    popcorn.onEvent(cEvent::done());
    // 41 frames: 40 of work, from 2 s at 0.05 s a frame, plus one ready frame.
    run(popcorn, 41);
    ASSERT_TRUE(popcorn.isReady());
    // Lamp 0's window is 0.15 +- 0.2 s.
    const auto window = popcorn.getLightWindow(0);
    EXPECT_NEAR(window[0], -0.05f, 1e-6f);
    EXPECT_NEAR(window[1], 0.35f, 1e-6f);
    // Alpha is 255 at both edges of the window and dips to 100 at its centre, 0.15; 0.5 lies
    // outside lamp 0's window.
    EXPECT_EQ(popcorn.lampAlpha(0, window[0]), 255);
    EXPECT_EQ(popcorn.lampAlpha(0, window[1]), 255);
    EXPECT_EQ(popcorn.lampAlpha(0, (window[0] + window[1]) / 2.0f), 100);
    EXPECT_EQ(popcorn.lampAlpha(0, 0.5f), 255);
    // Lamp 5 reads 100 at 0.65, as lamp 0 does at the centre of its window.
    EXPECT_EQ(popcorn.lampAlpha(5, 0.65f), 100);
    const float phase = popcorn.getLightPhase();
    // The phase stays in [0, 0.7), and the lamp's vertex alpha is exactly what lampAlpha gives for
    // that phase.
    EXPECT_GE(phase, 0.0f);
    EXPECT_LT(phase, 0.7f);
    EXPECT_EQ(popcorn.getLamp(0)->getVertexAlpha(0), popcorn.lampAlpha(0, phase));
}

} // namespace
