/*
 * Checks cRoom1, the first world's room. It covers which layer pictures and decoration layers the
 * profile's upgrades select, and the lamps, whose flames animate and whose light overlays flicker.
 * The fixture writes a generated o_room_1.ini through loadConfigs and then builds the room under
 * m_parent, so configuration and profile changes must come before construction. frame() and
 * frames() step the room forward.
 */
#include "restaurant/room/cRoom1.h"
#include "roomFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace roomtest;
using P = cPlayerProfile;

// Each position_i puts flame i at (100 * i, 112) and light i at (100 * i, 116). Lamp index 2 reads
// position_3 and lands at x 300, which the lamp test checks. positions controls how many of the
// keys are written.
std::string room1Ini(const std::string& flame = "anim_frame_count=4\nanim_length=0.4\nanim_looped=1\n",
                     int positions = 7)
{
    std::string text = "[FLOOR]\ndeep=0\n[U_LAMPS]\ndeep=11\n[U_LAMPS_FLAME]\n" + flame;
    for (int i = 1; i <= positions; ++i)
        text += "position_" + std::to_string(i) + "=" + std::to_string(100 * i) + ",112\n";
    text += "[U_LAMPS_LIGHT]\n";
    for (int i = 1; i <= positions; ++i)
        text += "position_" + std::to_string(i) + "=" + std::to_string(100 * i) + ",116\n";
    return text;
}

class Room1Test : public RoomTest {
protected:
    std::unique_ptr<cRoom1> build(const std::string& ini = room1Ini())
    {
        loadConfigs({{"Config/o_room_1.ini", ini}});
        return std::make_unique<cRoom1>(m_parent.get());
    }
    // Returns the texture path of one layer, for comparing against folder plus a file name.
    static std::string picture(const cRoom1& room, size_t layer) { return room.getLayer(layer).getMainTexture().str(); }
};

const std::string folder = "Game/Worlds/1/Interior/Room/";

TEST_F(Room1Test, ANewProfileShowsTheFirstLooksAndNoDecoration)
{
    auto room = build();
    const std::pair<size_t, const char*> expected[] = {
        {cRoom1::layerFloor, "floor01.dds"},
        {cRoom1::layerWall, "wall01.dds"},
        {cRoom1::layerDoor, "door01.dds"},
        {cRoom1::layerPillar, "pillar01.dds"},
        {cRoom1::layerArch, "arch01.dds"},
        {cRoom1::layerTableUpper, "table_upper01.dds"},
        {cRoom1::layerTableLower1, "table_lower101.dds"},
        {cRoom1::layerTableLower2, "table_lower201.dds"},
    };
    for (const auto& [layer, name] : expected) {
        EXPECT_EQ(picture(*room, layer), folder + name);
        EXPECT_TRUE(room->getLayer(layer).isVisible()) << name;
    }
    // The layers from layerArchs to layerLamps are decorations, and a fresh profile shows none of
    // them.
    for (size_t layer = cRoom1::layerArchs; layer <= cRoom1::layerLamps; ++layer)
        EXPECT_FALSE(room->getLayer(layer).isVisible()) << layer;
    for (size_t i = 0; i < cRoom1::lampCount; ++i) {
        EXPECT_FALSE(room->getLight(i).isVisible());
        EXPECT_FALSE(room->getFlame(i).isVisible());
    }
    EXPECT_TRUE(room->isVisible());
}

TEST_F(Room1Test, UpgradesPickLooksAndDecorations)
{
    struct cCase {
        int field;
        int32_t value;
        std::vector<size_t> shown;
    };
    const cCase cases[] = {
        {P::world1ArchLevel, 2, {cRoom1::layerArchs}},
        {P::world1FlagsLevel, 1, {cRoom1::layerFlags, cRoom1::layerShields}},
        {P::world1KnightsLevel, 1, {cRoom1::layerKnights}},
        {P::world1LampsLevel, 1, {cRoom1::layerLamps}},
    };
    loadConfigs({{"Config/o_room_1.ini", room1Ini()}});
    for (const cCase& c : cases) {
        // Each case builds a fresh profile, so one case's upgrade never carries into the next.
        m_profile.reset();
        m_profile = std::make_unique<cPlayerProfile>(false, cNarrowString());
        m_profile->setUpgrade(c.field, c.value);
        cRoom1 room(m_parent.get());
        for (size_t layer = cRoom1::layerArchs; layer <= cRoom1::layerLamps; ++layer) {
            const bool wanted = std::find(c.shown.begin(), c.shown.end(), layer) != c.shown.end();
            EXPECT_EQ(room.getLayer(layer).isVisible(), wanted) << "field " << c.field << " layer " << layer;
        }
    }
    // This reuses the last case's profile, so the lamps upgrade is still set. The floor stays at
    // its first look because the tables upgrade leaves it alone.
    m_profile->setUpgrade(P::world1TablesLevel, 2);
    cRoom1 room(m_parent.get());
    EXPECT_EQ(picture(room, cRoom1::layerTableUpper), folder + "table_upper02.dds");
    EXPECT_EQ(picture(room, cRoom1::layerTableLower1), folder + "table_lower102.dds");
    EXPECT_EQ(picture(room, cRoom1::layerTableLower2), folder + "table_lower202.dds");
    EXPECT_EQ(picture(room, cRoom1::layerFloor), folder + "floor01.dds");
}

TEST_F(Room1Test, LampsStartAtHalfGlowAndFlickerWithinTheirRange)
{
    m_profile->setUpgrade(P::world1LampsLevel, 1);
    auto room = build();
    for (size_t i = 0; i < cRoom1::lampCount; ++i) {
        // Every light starts at alpha 190 with phase 0.
        EXPECT_EQ(room->getLight(i).getVertexAlpha(0), 190) << "phase 0 after the first wrap";
        EXPECT_FLOAT_EQ(room->getPhase(i), 0.0f);
        // Flicker speeds are drawn from [15, 65).
        EXPECT_GE(room->getFlickerSpeed(i), 15.0f);
        EXPECT_LT(room->getFlickerSpeed(i), 65.0f);
        EXPECT_TRUE(room->getLight(i).testFlag(spriteOverlay));
        EXPECT_EQ(room->getLight(i).getMainTexture().str(), folder + "light.dds");
        EXPECT_EQ(room->getFlame(i).getMainTexture().str(), folder + "flame.dds");
        EXPECT_GE(room->getFlame(i).getLayerFrame(0), 1u);
        EXPECT_LE(room->getFlame(i).getLayerFrame(0), 4u);
    }
    EXPECT_FLOAT_EQ(room->getFlame(2).getPosition().x, 300.0f);
    EXPECT_FLOAT_EQ(room->getLight(2).getPosition().y, 116.0f);
    int lowest = 255, highest = 0, wraps = 0;
    float lastSpeed = room->getFlickerSpeed(0);
    for (int n = 0; n < 300; ++n) {
        frame(*room);
        const int alpha = room->getLight(0).getVertexAlpha(0);
        lowest = std::min(lowest, alpha);
        highest = std::max(highest, alpha);
        // The phase returns to exactly 0 when a swing wraps, and a new speed in the same range is
        // drawn at that point.
        if (room->getPhase(0) == 0.0f) {
            ++wraps;
            EXPECT_GE(room->getFlickerSpeed(0), 15.0f);
            EXPECT_LT(room->getFlickerSpeed(0), 65.0f);
            lastSpeed = room->getFlickerSpeed(0);
        }
    }
    // Over 300 frames the glow bottoms out between 120 and 140 and reaches 255 at the top.
    EXPECT_GE(lowest, 120);
    EXPECT_LT(lowest, 140);
    EXPECT_EQ(highest, 255) << "the glow is capped near the top of each swing";
    EXPECT_GT(wraps, 5);
    EXPECT_GT(lastSpeed, 0.0f);
}

TEST_F(Room1Test, HiddenLampsNeitherBurnNorFlicker)
{
    // Without the lamps upgrade, the flames keep their animation time and the lights keep their
    // alpha and phase.
    auto room = build();
    const float time = room->getFlame(0).getLayerTime(0);
    const int alpha = room->getLight(0).getVertexAlpha(0);
    frames(*room, 10);
    EXPECT_FLOAT_EQ(room->getFlame(0).getLayerTime(0), time);
    EXPECT_EQ(room->getLight(0).getVertexAlpha(0), alpha);
    EXPECT_FLOAT_EQ(room->getPhase(0), 0.0f);
}

TEST_F(Room1Test, MissingLampPositionsPutTheLampsOffScreen)
{
    m_profile->setUpgrade(P::world1LampsLevel, 1);
    // Only three positions are written, so lamps from index 3 onwards have no position.
    auto room = build(room1Ini("anim_frame_count=4\nanim_length=0.4\n", 3));
    EXPECT_FLOAT_EQ(room->getFlame(2).getPosition().x, 300.0f);
    for (size_t i = 3; i < cRoom1::lampCount; ++i) {
        // A lamp without a position is placed at (-10000, -10000).
        EXPECT_TRUE(pointEquals(room->getFlame(i).getPosition(), {-10000.0f, -10000.0f}));
        EXPECT_TRUE(pointEquals(room->getLight(i).getPosition(), {-10000.0f, -10000.0f}));
    }
}

TEST_F(Room1Test, AFlameWithoutFramesShowsItsOnePicture)
{
    m_profile->setUpgrade(P::world1LampsLevel, 1);
    // A flame with zero frames stays on frame 1, both when built and after it runs.
    auto room = build(room1Ini("anim_frame_count=0\nanim_length=0.4\n"));
    for (size_t i = 0; i < cRoom1::lampCount; ++i)
        EXPECT_EQ(room->getFlame(i).getLayerFrame(0), 1u);
    frames(*room, 5);
    EXPECT_EQ(room->getFlame(0).getLayerFrame(0), 1u);
}

TEST_F(Room1Test, AMissingFileLeavesTheDefaults)
{
    // With no configuration at all, the room still takes its default pictures, puts its lamps off
    // screen, and steps without failing.
    loadConfigs({});
    m_profile->setUpgrade(P::world1LampsLevel, 1);
    cRoom1 room(m_parent.get());
    EXPECT_EQ(room.getLayer(cRoom1::layerFloor).getMainTexture().str(), folder + "floor01.dds");
    EXPECT_TRUE(pointEquals(room.getFlame(0).getPosition(), {-10000.0f, -10000.0f}));
    frames(room, 3);
}

} // namespace
