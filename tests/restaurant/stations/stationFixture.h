#pragma once
// The stations on their own: the level's data folder and profile, a path
// document with their stand points, a sound manager that notes what it is
// asked to play, and frames of a fixed length.
#include "engine/sound/cSoundManager.h"
#include "engine/sound/silentSoundManager.h"
#include "restaurant/level/levelFixture.h"
#include "restaurant/objects/cRoomPresses.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace stationtest {

using namespace leveltest;

// The room as its objects see it: it hears presses or not and keeps the
// targets of the ones it gets.
class cRoomStandIn : public cRoomPresses {
public:
    bool hears = true;
    std::vector<cClickTarget*> pressed;
    bool hearsPresses() const override { return hears; }
    void onObjectPressed(cClickTarget& target) override { pressed.push_back(&target); }
};

class cNotingSound : public cSilentSoundManager {
public:
    void playSample(const cNarrowString& path, int32_t) override { played.push_back(path.str()); }
    std::vector<std::string> played;
};

// Stand points of the stations in the path document the tests load.
inline const char* const pathObjects = R"(<paths><Objects>
<REFRIGERATOR><control_point>70,250</control_point></REFRIGERATOR>
<CAKE_STATION><control_point>140,250</control_point></CAKE_STATION>
<CUP_STATION><control_point>210,250</control_point></CUP_STATION>
<COFFEE_STATION><control_point>280,250</control_point></COFFEE_STATION>
<POPCORN_STATION><control_point>350,250</control_point></POPCORN_STATION>
<ICE_CREAM_STATION><control_point>420,250</control_point></ICE_CREAM_STATION>
<TABLE_PIZZA_1><control_point>490,250</control_point></TABLE_PIZZA_1>
<TABLE_PIZZA_2><control_point>560,250</control_point></TABLE_PIZZA_2>
<TABLE_PIZZA_3><control_point>630,250</control_point></TABLE_PIZZA_3>
<OVEN_1><control_point>700,250</control_point></OVEN_1>
<OVEN_2><control_point>700,320</control_point></OVEN_2>
<OVEN_3><control_point>700,390</control_point></OVEN_3>
<TRASH><control_point>60,530</control_point></TRASH>
</Objects></paths>
)";

class StationTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        writeBytes(data("Packs/Paths/1.xml"), utf16Document(pathObjects));
        writeBytes(data("Packs/Paths/2.xml"), utf16Document(pathObjects));
        m_configs.push_back("Packs/Paths/1.xml");
        m_configs.push_back("Packs/Paths/2.xml");
        m_configs.push_back("Packs/1/pack.orp");
        useGraphicsSet(1);
        m_sound = std::make_unique<cNotingSound>();
    }
    void TearDown() override
    {
        m_sound.reset();
        LevelTest::TearDown();
    }
    // A world-1 level 1 of that graphics set, and a fresh profile at it.
    cPlayerProfile& useGraphicsSet(int32_t set)
    {
        writeLevels({"<num_graphics_set>" + std::to_string(set) + "</num_graphics_set>"});
        return startProfile(1);
    }
    void upgrade(int field, int32_t value) { m_profile->setUpgrade(field, value); }
    static void run(cWidget& object, int count)
    {
        for (int i = 0; i < count; ++i)
            object.update();
    }
    std::vector<std::string> takeSounds()
    {
        std::vector<std::string> out;
        out.swap(m_sound->played);
        return out;
    }
    size_t countSound(const std::string& path) const
    {
        size_t n = 0;
        for (const std::string& played : m_sound->played)
            n += played == path;
        return n;
    }

    std::unique_ptr<cNotingSound> m_sound;
};

} // namespace stationtest
