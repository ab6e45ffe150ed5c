/*
 * Tests the stations a waiter takes from: the refrigerator, cake station, cup station and trash.
 * Each test writes the station's config and sets its upgrade level before building the station
 * without a parent, because the station reads both when it is built. A take is sent as a done
 * event and played out by calling update frame by frame. The tests then check the offer, the
 * animation time, texture paths, depths and the samples recorded by the fixture's sound manager,
 * whose list only grows until takeSounds empties it.
 */
#include "stationFixture.h"

#include "restaurant/stations/cCakeStation.h"
#include "restaurant/stations/cCupStation.h"
#include "restaurant/stations/cRefrigerator.h"
#include "restaurant/stations/cTrash.h"

using namespace stationtest;

namespace {

// A take animation of 4 frames over 0.2 s; the sound holds the queue 0.3 s.
const char* const refrigeratorIni = R"([COMMON]
position=70,190
anim_frame_count=4
anim_length=0.2
anim_looped=0
anim_frame_size=60,100
highlight_alpha=140
pointer_offset=0,-60
pointer1_offset=10,-60
sound_delay=0.3
v1=0,0
v2=60,0
v3=60,100
v4=0,100
)";

// Every test here starts from the refrigerator config above at upgrade level 3.
class TakeStationTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        writeConfig("Config/o_refrigerator.ini", refrigeratorIni);
        // Level 3 is why the first test expects the texture name refrigerator03.dds.
        upgrade(cPlayerProfile::refrigeratorLevel, 3);
    }
};

TEST_F(TakeStationTest, RefrigeratorOffersADrinkFromTheStart)
{
    cRefrigerator fridge(nullptr);
    EXPECT_EQ(fridge.getKind(), eObjectKind::refrigerator);
    EXPECT_EQ(fridge.getOffer(), cOffer::item(eItemKind::drink));
    EXPECT_FLOAT_EQ(fridge.getLayerTime(0), 0.0f);
    EXPECT_FALSE(fridge.isAnimating());
    EXPECT_EQ(fridge.getSoundQueue().getPending(), 0);
    EXPECT_EQ(fridge.getMainTexture().str(), "Game/Worlds/1/Refrigerator/refrigerator03.dds");
    // The stand point comes from the REFRIGERATOR entry of the fixture's path document, not from
    // the ini file.
    EXPECT_TRUE(pointEquals(fridge.getStandPoint(), {70, 250}));
    // With no table, the expected depth is the y of the configured position; both pointers are
    // expected 10 and 10.1 deeper.
    EXPECT_FLOAT_EQ(fridge.getDepth(), 190.0f);
    EXPECT_FLOAT_EQ(fridge.getPointer(0)->getDepth(), 200.0f);
    EXPECT_FLOAT_EQ(fridge.getPointer(1)->getDepth(), 200.1f);
    EXPECT_EQ(fridge.getHighlight()->getVertexAlpha(0), 140);
    // Three idle frames must play nothing, so a sound is heard only after a take.
    run(fridge, 3);
    EXPECT_TRUE(takeSounds().empty()) << "nothing taken, nothing heard";
}

TEST_F(TakeStationTest, TwoTakesRunTheAnimationOnceAndQueueTwoSounds)
{
    // With 0.05 s frames, the 0.2 s animation spans four updates and the 0.3 s sound delay spans
    // six.
    m_timer.step = 0.05f;
    cRefrigerator fridge(nullptr);
    cHighlightOverlay& overlay = *fridge.getHighlight();
    // The offer is withdrawn at once and comes back on the next update.
    fridge.onEvent(cEvent::done());
    EXPECT_EQ(fridge.getOffer(), cOffer::nothing());
    fridge.update();
    EXPECT_EQ(fridge.getOffer(), cOffer::item(eItemKind::drink)) << "offered again at the next update";
    EXPECT_TRUE(fridge.isAnimating());
    EXPECT_EQ(countSound("sounds/game/refrigerator.ogg"), 1u);
    // A second take while the animation runs adds a sound to the queue but does not restart the
    // animation.
    fridge.onEvent(cEvent::done());
    fridge.update();
    EXPECT_FLOAT_EQ(overlay.getLayerTime(0), fridge.getLayerTime(0)) << "the overlay runs in step";

    // 0.2 s of animation: it ends at the frame after reaching its length.
    std::vector<int> soundFrames;
    // -1 marks that the animation has not yet been seen to stop.
    int endFrame = -1;
    for (int frame = 0; frame < 40; ++frame) {
        const size_t before = m_sound->played.size();
        fridge.update();
        // The sound list is never cleared in this loop, so a new sample shows as growth in its
        // size.
        if (m_sound->played.size() > before)
            soundFrames.push_back(frame);
        if (endFrame < 0 && !fridge.isAnimating())
            endFrame = frame;
    }
    // Armed and moved by the two updates before the loop, at its length in
    // the loop's second frame, reset in its third.
    EXPECT_EQ(endFrame, 2);
    EXPECT_FLOAT_EQ(fridge.getLayerTime(0), 0.0f);
    EXPECT_FLOAT_EQ(overlay.getLayerTime(0), 0.0f);
    ASSERT_EQ(soundFrames.size(), 1u) << "the second take's sound waits for the first";
    // The first started two updates before the loop; the second at least the
    // delay and one frame later (the timer's float steps may take one more).
    const int apart = soundFrames[0] + 2;
    // The 1e-4 slack allows for rounding in the float timer; together with the next check, the
    // second sound must land 7 or 8 updates after the first.
    EXPECT_GE(static_cast<float>(apart) * 0.05f, 0.3f + 0.05f - 1e-4f);
    EXPECT_LE(apart, 8);
    EXPECT_EQ(fridge.getSoundQueue().getPending(), 0);
}

TEST_F(TakeStationTest, OneFrameOrLoopedTakeAnimationStillEnds)
{
    struct Case {
        const char* name;
        const char* keys;
    };
    // These are configs whose animation is a single frame, loops, or has no length; in each case
    // the station must still come back to rest.
    const Case cases[] = {
        {"one frame", "anim_frame_count=1\nanim_length=0.2\nanim_looped=0\n"},
        {"looped", "anim_frame_count=4\nanim_length=0.2\nanim_looped=1\n"},
        {"no length", "anim_frame_count=4\nanim_looped=0\n"},
    };
    for (const Case& c : cases) {
        // The file is rewritten before each fridge is built, so each fridge reads only its own
        // case.
        writeConfig("Config/o_refrigerator.ini", std::string("[COMMON]\n") + c.keys);
        cRefrigerator fridge(nullptr);
        fridge.onEvent(cEvent::done());
        run(fridge, 10);
        EXPECT_FALSE(fridge.isAnimating()) << c.name;
        EXPECT_EQ(fridge.getOffer(), cOffer::item(eItemKind::drink)) << c.name;
    }
}

TEST_F(TakeStationTest, GraphicsSetIsANumberNeverAPath)
{
    // Anything but 1 is the second set; a number read in part keeps its digits.
    const std::pair<const char*, const char*> cases[] = {
        {"2", "2"}, {"../../Config", "2"}, {"", "2"}, {"7", "2"}, {"1x", "1"}};
    for (const auto& [set, folder] : cases) {
        writeLevels({std::string("<num_graphics_set>") + set + "</num_graphics_set>"});
        // A fresh profile is started for each case, so the upgrade level has to be set again after
        // it.
        startProfile(1);
        upgrade(cPlayerProfile::refrigeratorLevel, 1);
        EXPECT_EQ(cRefrigerator(nullptr).getMainTexture().str(),
                  std::string("Game/Worlds/") + folder + "/Refrigerator/refrigerator01.dds")
            << set;
    }
}

TEST_F(TakeStationTest, DisabledStationNeverHighlights)
{
    cRefrigerator fridge(nullptr);
    fridge.setShown(true);
    fridge.setHighlighted(true);
    // The highlight shows only on a shown, enabled station; this first check makes the later
    // negative check meaningful.
    EXPECT_TRUE(fridge.getHighlight()->isVisible());
    fridge.setDisabled(true);
    // Asking for the highlight after disabling must not show it or mark the station as hovered.
    fridge.setHighlighted(true);
    EXPECT_FALSE(fridge.isHovered());
    EXPECT_FALSE(fridge.getHighlight()->isVisible());
}

TEST_F(TakeStationTest, CakeStationReadsTheSectionsOfItsLevel)
{
    writeConfig("Config/o_cake_station.ini", R"([COMMON]
sound_delay=0.5
[COVER_1]
position=100,100
v1=0,0
v2=10,0
v3=10,10
[COVER_2]
position=140,190
anim_frame_count=3
anim_length=0.3
anim_looped=0
highlight_alpha=90
pointer_offset=0,-40
v1=0,0
v2=50,0
v3=50,40
v4=0,40
[TABLE_2]
position=140,220
anim_frame_size=64,36
)");
    // Level 2 selects the COVER_2 and TABLE_2 sections, which is why COVER_1 with its three
    // vertices is ignored and four control points are expected.
    upgrade(cPlayerProfile::cakeStationLevel, 2);
    cCakeStation cake(nullptr);
    EXPECT_EQ(cake.getKind(), eObjectKind::cakeStation);
    EXPECT_EQ(cake.getOffer(), cOffer::item(eItemKind::cake));
    EXPECT_TRUE(pointEquals(cake.getPosition(), {140, 190}));
    EXPECT_TRUE(pointEquals(cake.getTable()->getPosition(), {140, 220}));
    EXPECT_EQ(cake.getControlPoints().size(), 4u);
    EXPECT_EQ(cake.getMainTexture().str(), "Game/Worlds/1/Cake_Station/cover02.dds");
    EXPECT_EQ(cake.getTable()->getMainTexture().str(), "Game/Worlds/1/Cake_Station/table02.dds");
    // Where its table meets the floor: a waiter standing in front is drawn over it.
    EXPECT_FLOAT_EQ(cake.getDepth(), 238.0f);
    EXPECT_FLOAT_EQ(cake.getTable()->getDepth(), 237.0f);
    EXPECT_FLOAT_EQ(cake.getPointer(0)->getDepth(), 248.0f);
    EXPECT_FLOAT_EQ(cake.getPointer(1)->getDepth(), 248.1f);
    // The sound delay is read from COMMON even though the geometry comes from the level's own
    // sections.
    EXPECT_FLOAT_EQ(cake.getSoundQueue().getDelay(), 0.5f);
    EXPECT_TRUE(pointEquals(cake.getStandPoint(), {140, 250}));

    cake.onEvent(cEvent::done());
    run(cake, 2);
    EXPECT_EQ(cake.getOffer(), cOffer::item(eItemKind::cake));
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sounds/game/cake_station.ogg"});
    EXPECT_FLOAT_EQ(cake.getTable()->getLayerTime(0), 0.0f) << "the table never animates";
}

TEST_F(TakeStationTest, CupStationIsTheSameAtEveryLevel)
{
    writeConfig("Config/o_cup_station.ini", R"([CUP_STATION]
position=210,190
anim_frame_count=2
anim_length=0.1
anim_looped=0
sound_delay=0.2
[TABLE]
position=210,215
anim_frame_size=64,36
)");
    for (int32_t level : {1, 2}) {
        // The cup station's texture names carry no level number, so levels 1 and 2 must give the
        // same paths.
        upgrade(cPlayerProfile::iceCreamStationLevel, level);
        cCupStation cups(nullptr);
        EXPECT_EQ(cups.getKind(), eObjectKind::cupStation);
        EXPECT_EQ(cups.getOffer(), cOffer::item(eItemKind::iceCup));
        EXPECT_EQ(cups.getMainTexture().str(), "Game/Worlds/1/Cup_Station/cup_station.dds");
        EXPECT_EQ(cups.getTable()->getMainTexture().str(), "Game/Worlds/1/Cup_Station/table.dds");
        // As with the cake station, 233 is the table's y of 215 plus 18, half of its 36-pixel
        // height.
        EXPECT_FLOAT_EQ(cups.getDepth(), 233.0f) << "where its table meets the floor";
        EXPECT_FLOAT_EQ(cups.getTable()->getDepth(), 232.0f);
        EXPECT_FLOAT_EQ(cups.getPointer(0)->getDepth(), 243.0f);
        EXPECT_FLOAT_EQ(cups.getPointer(1)->getDepth(), 243.1f);
        // A waiter with both hands full sends nothing: the cup stays offered.
        run(cups, 3);
        EXPECT_EQ(cups.getOffer(), cOffer::item(eItemKind::iceCup));
    }
    EXPECT_TRUE(takeSounds().empty());
}

TEST_F(TakeStationTest, TrashTakesWhateverTheWaiterCarries)
{
    writeConfig("Config/o_trash.ini", R"([COMMON]
position=30,520
anim_frame_count=3
anim_length=0.3
anim_looped=0
v1=0,0
v2=40,0
v3=40,50
)");
    cTrash trash(nullptr);
    EXPECT_EQ(trash.getKind(), eObjectKind::trash);
    EXPECT_EQ(trash.getOffer(), cOffer::trash());
    EXPECT_EQ(trash.getMainTexture().str(), "Game/Worlds/1/Trash/trash01.dds");
    // The bin has no table, so its depth is its configured y.
    EXPECT_FLOAT_EQ(trash.getDepth(), 520.0f);
    EXPECT_TRUE(pointEquals(trash.getStandPoint(), {60, 530}));
    run(trash, 2);
    EXPECT_TRUE(takeSounds().empty()) << "an unused bin is silent";

    // Two uses in quick succession: two sounds, one run of the lid.
    trash.onEvent(cEvent::done());
    EXPECT_EQ(trash.getOffer(), cOffer::nothing());
    trash.update();
    EXPECT_EQ(trash.getOffer(), cOffer::trash());
    trash.update();
    // The second use arrives while the lid is still moving; it adds a sound but not a second lid
    // run.
    trash.onEvent(cEvent::done());
    trash.update();
    // The bin config has no sound_delay key, and both sounds are expected within these three
    // updates.
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"sounds/game/trash.ogg", "sounds/game/trash.ogg"}));
    EXPECT_TRUE(trash.isPlaying());
    run(trash, 8);
    EXPECT_FALSE(trash.isPlaying());
    EXPECT_FLOAT_EQ(trash.getLayerTime(0), 0.0f) << "the lid rests at its start, not its end";

    // A one-frame lid does not hold the bin open.
    writeConfig("Config/o_trash.ini", "[COMMON]\nanim_frame_count=1\nanim_length=0.3\n");
    cTrash plain(nullptr);
    plain.onEvent(cEvent::done());
    run(plain, 10);
    EXPECT_FALSE(plain.isPlaying());
}

} // namespace
