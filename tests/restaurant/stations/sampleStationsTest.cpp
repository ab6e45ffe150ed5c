// The stations as the sample data builds them, at every upgrade level they
// come in and in both graphics sets.
#include "stationFixture.h"

#include "engine/log/cLogManager.h"
#include "restaurant/stations/cCakeStation.h"
#include "restaurant/stations/cCoffeeStation.h"
#include "restaurant/stations/cCupStation.h"
#include "restaurant/stations/cIceCreamTable.h"
#include "restaurant/stations/cOven.h"
#include "restaurant/stations/cOvenProgress.h"
#include "restaurant/stations/cPopcornStation.h"
#include "restaurant/stations/cRefrigerator.h"
#include "restaurant/stations/cTablePizza.h"
#include "restaurant/stations/cTrash.h"
#include "tests/game/upgradedProfile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <regex>

using namespace stationtest;

namespace {

// The sample data's station configs. SetUp copies each one into the test's config folder, and
// BadAnimationValueTest copies them with values replaced.
const char* const stationConfigs[] = {
    "Config/o_refrigerator.ini",   "Config/o_cake_station.ini",    "Config/o_cup_station.ini",
    "Config/o_coffee_station.ini", "Config/o_popcorn_station.ini", "Config/o_ice_cream_station.ini",
    "Config/o_oven.ini",           "Config/o_oven_progress.ini",   "Config/o_table_pizza.ini",
    "Config/o_trash.ini",          "Config/o_items.ini",
};

class SampleStationsTest : public StationTest {
protected:
    // The path documents are copied only when they exist in the source data folder: they are
    // converted to UTF-16 and the engine is restarted. m_havePaths records whether this happened
    // and gates the stand-point checks.
    void SetUp() override
    {
        StationTest::SetUp();
        for (const char* name : stationConfigs)
            writeConfig(name, readSource(std::string("data/") + name));
        // The restaurant's floor plans, once they are in the data folder.
        m_havePaths = std::filesystem::exists(std::string(OVENRUSH_SOURCE_DIR) + "/data/Packs/Paths/1.xml");
        if (m_havePaths) {
            for (const char* name : {"Packs/Paths/1.xml", "Packs/Paths/2.xml"})
                writeBytes(data(name), utf16Document(readSource(std::string("data/") + name)));
            restartEngine();
        }
    }
    // Looks in the built app's Data folder under the binary directory, not in the source data.
    static bool pictureExists(const cNarrowString& name)
    {
        return std::filesystem::is_regular_file(std::string(OVENRUSH_BINARY_DIR) + "/app/Data/" + name.str());
    }
    // Every picture the object shows exists, its outline can be clicked and
    // the waiter has a place to stand.
    void checkObject(const cGameObject& object, const std::string& what, bool standPoint = true)
    {
        EXPECT_TRUE(pictureExists(object.getMainTexture())) << what << ": " << object.getMainTexture().str();
        EXPECT_GE(object.getControlPoints().size(), 3u) << what;
        EXPECT_TRUE(cClickTarget::isConvexClockwise(object.getControlPoints())) << what;
        if (m_havePaths && standPoint) {
            EXPECT_FALSE(pointEquals(object.getStandPoint(), {})) << what << " has no stand point";
        }
    }

    bool m_havePaths = false;
};

TEST_F(SampleStationsTest, EveryStationAtEveryLevelOfBothWorlds)
{
    // The test is skipped, not failed, when the built data folder lacks the trash picture.
    if (!pictureExists(cNarrowString("Game/Worlds/1/Trash/trash01.dds")))
        GTEST_SKIP() << "the sample data folder is not built";
    m_timer.step = 0.05f;
    // Each graphics set is checked at every level the loops cover: 1 to 4, 1 to 3, 1 to 2, ovens 1
    // to 4, and table levels 1 to 2 combined with pizza levels 1 to 3.
    for (int32_t set : {1, 2}) {
        useGraphicsSet(set);
        const std::string world = " in set " + std::to_string(set);
        for (int32_t level = 1; level <= 4; ++level) {
            upgrade(cPlayerProfile::refrigeratorLevel, level);
            upgrade(cPlayerProfile::cakeStationLevel, level);
            checkObject(cRefrigerator(nullptr), "refrigerator " + std::to_string(level) + world);
            cCakeStation cake(nullptr);
            checkObject(cake, "cake station " + std::to_string(level) + world);
            EXPECT_TRUE(pictureExists(cake.getTable()->getMainTexture())) << cake.getTable()->getMainTexture().str();
        }
        for (int32_t level = 1; level <= 3; ++level) {
            upgrade(cPlayerProfile::coffeeStationLevel, level);
            upgrade(cPlayerProfile::popcornStationLevel, level);
            cCoffeeStation coffee(nullptr);
            checkObject(coffee, "coffee station " + std::to_string(level) + world);
            EXPECT_TRUE(pictureExists(coffee.getGlow()->getMainTexture()));
            EXPECT_TRUE(pictureExists(coffee.getSteam(0)->getMainTexture()));
            // done switches the station into its working state, whose outline is checked again.
            coffee.onEvent(cEvent::done());
            checkObject(coffee, "brewing coffee station " + std::to_string(level) + world);
            cPopcornStation popcorn(nullptr);
            checkObject(popcorn, "popcorn station " + std::to_string(level) + world);
            EXPECT_TRUE(pictureExists(popcorn.getLamp(0)->getMainTexture()));
            popcorn.onEvent(cEvent::done());
            checkObject(popcorn, "working popcorn station " + std::to_string(level) + world);
        }
        for (int32_t level = 1; level <= 2; ++level) {
            upgrade(cPlayerProfile::iceCreamStationLevel, level);
            cIceCreamTable table(nullptr);
            EXPECT_TRUE(pictureExists(table.getMainTexture())) << table.getMainTexture().str();
            // Set 1 gives the ice-cream table one dispenser and set 2 gives it two.
            EXPECT_EQ(table.getDispensers().size(), set == 1 ? 1u : 2u);
            for (const auto& cover : table.getDispensers())
                checkObject(*cover, "ice-cream cover " + std::to_string(itemIndex(cover->getOffer().kind)) + world);
            // The counter's body under the covers takes the pointer as one of them.
            for (const cPoint& body : {cPoint(-24.0f, 10.0f), cPoint(-6.0f, 14.0f), cPoint(24.0f, 10.0f)}) {
                // Each point on the counter body, taken relative to the table's position, must be
                // held by exactly one cover: none would leave a dead spot, two would overlap.
                int holders = 0;
                for (const auto& cover : table.getDispensers())
                    holders +=
                        cover->polygonHolds(table.getPosition() + body, cover->getPosition(), cover->hoverSize());
                EXPECT_EQ(holders, 1) << "body point " << body.x << "," << body.y << world;
            }
            checkObject(cCupStation(nullptr), "cup station" + world);
        }
        for (int32_t ovenLevel = 1; ovenLevel <= 4; ++ovenLevel) {
            upgrade(cPlayerProfile::ovenLevel, ovenLevel);
            for (int32_t n = 1; n <= 3; ++n) {
                cOven oven(nullptr, n);
                const std::string name = "oven " + std::to_string(n) + " at level " + std::to_string(ovenLevel) + world;
                checkObject(oven, name);
                checkObject(*oven.getProgress(), "bar of " + name, false);
                // The sample progress config has 6 frames at every oven level.
                EXPECT_EQ(oven.getProgress()->getFrameCount(), 6);
                EXPECT_TRUE(pictureExists(oven.getSteam()->getMainTexture()));
                oven.onEvent(cEvent::handOver(eItemKind::rawPizza1));
                // 40 frames are 2 s for the door to open and the pizza to go in; the outline is
                // then checked again in the baking state.
                for (int frame = 0; frame < 40 && oven.getState() != cOven::stateBaking; ++frame)
                    oven.update();
                ASSERT_EQ(oven.getState(), cOven::stateBaking) << name;
                checkObject(oven, "baking " + name);
            }
        }
        for (int32_t tables = 1; tables <= 2; ++tables) {
            upgrade(cPlayerProfile::world1TablesLevel, tables);
            upgrade(cPlayerProfile::world2TablesLevel, tables);
            for (int32_t pizzaLevel = 1; pizzaLevel <= 3; ++pizzaLevel) {
                upgrade(cPlayerProfile::pizzaLevel, pizzaLevel);
                for (int32_t n = 1; n <= 3; ++n) {
                    cTablePizza table(nullptr, n, pizzaForms[n - 1].raw);
                    checkObject(table, "pizza table " + std::to_string(n) + world);
                    EXPECT_GT(table.getGenerationTime(), 0.0f);
                }
            }
        }
        checkObject(cTrash(nullptr), "trash" + world);
    }
}

TEST_F(SampleStationsTest, LevelBuildsEveryStationItsUpgradesCallFor)
{
    // The level needs prices as well as the station configs; writeLevels defines one level in
    // graphics set 2 lasting 30 s.
    writeConfig("Config/o_price.ini", readSource("data/Config/o_price.ini"));
    writeLevels({"<num_graphics_set>2</num_graphics_set><level_time>30</level_time>"});
    cPlayerProfile& profile = startProfile(1);
    // Every station is upgraded, so the level must build all of them, including three ovens and
    // three pizza tables.
    upgradeEveryStation(profile);
    m_timer.step = 0.05f;
    cTestLevel level;
    for (eObjectKind kind :
         {eObjectKind::refrigerator, eObjectKind::cakeStation, eObjectKind::cupStation, eObjectKind::coffeeStation,
          eObjectKind::popcornStation, eObjectKind::iceCreamTable, eObjectKind::trash})
        ASSERT_NE(level.getStation(kind), nullptr) << static_cast<int32_t>(kind);
    for (int32_t n = 1; n <= 3; ++n) {
        ASSERT_NE(level.getOven(n), nullptr) << n;
        ASSERT_NE(level.getPizzaTable(n), nullptr) << n;
        EXPECT_EQ(level.getPizzaTable(n)->getOffer(), cOffer::item(pizzaForms[n - 1].raw));
    }
    const auto& targets = level.getClickTargets();
    for (eObjectKind kind : {eObjectKind::refrigerator, eObjectKind::oven, eObjectKind::pizzaTable,
                             eObjectKind::coffeeStation, eObjectKind::trash})
        EXPECT_NE(std::find_if(targets.begin(), targets.end(),
                               [kind](const cClickTarget* t) { return t->getKind() == kind; }),
                  targets.end())
            << static_cast<int32_t>(kind) << " is clickable";
    // The coffee machine brews in the running level.
    level.getStation(eObjectKind::coffeeStation)->onEvent(cEvent::done());
    // 100 frames are 5 s, and within that time the brewing coffee station comes to offer coffee.
    for (int frame = 0; frame < 100; ++frame)
        level.update();
    EXPECT_EQ(level.getStation(eObjectKind::coffeeStation)->getOffer(), cOffer::item(eItemKind::coffee));
}

// Values that put every frame outside the animation: the stations still run,
// and the log names the file, section and key of each.
class BadAnimationValueTest : public SampleStationsTest,
                              public ::testing::WithParamInterface<std::array<const char*, 3>> {};

TEST_P(BadAnimationValueTest, StandsStillAndTheLogNamesItsFileAndKey)
{
    // key is the key the log must name; pattern and value form the regex replacement applied to
    // every config.
    const auto [key, pattern, value] = GetParam();
    cLogManager logs;
    logs.getChannel("game", true);
    writeConfig("Config/o_price.ini", readSource("data/Config/o_price.ini"));
    for (const char* name : stationConfigs)
        writeConfig(name, std::regex_replace(readSource(std::string("data/") + name), std::regex(pattern), value));
    writeLevels({"<num_graphics_set>1</num_graphics_set><level_time>30</level_time>"});
    cPlayerProfile& profile = startProfile(1);
    upgradeEveryStation(profile);
    m_timer.step = 0.05f;
    cTestLevel level;
    // Every station takes, opens, bakes and shows its progress.
    for (cClickTarget* target : level.getClickTargets()) {
        // Ovens are handed a raw pizza and every other click target gets done, so each starts its
        // animated work.
        target->onEvent(target->getKind() == eObjectKind::oven ? cEvent::handOver(eItemKind::rawPizza1)
                                                               : cEvent::done());
    }
    // 400 frames are 20 s of the level running on the bad values.
    for (int frame = 0; frame < 400; ++frame)
        level.update();
    const std::string log = filetest::readBytes(m_folder / "common/game.log");
    for (const char* where : {"o_refrigerator.ini [", "o_oven.ini [STEAM]", "o_oven.ini [OPEN]", "o_cake_station.ini [",
                              "o_table_pizza.ini [", "o_oven_progress.ini ["}) {
        // Dots and brackets in the file and section text are escaped for the regex. The expected
        // value is the text after the first '=' of the replacement, for example 0 or -1.5, and it
        // must appear quoted. The match ignores case.
        const std::regex said(std::string("Cannot read key \"") + key + "\" of [^ ]*" +
                                  std::regex_replace(where, std::regex("[.\\[\\]]"), "\\$&") + ".*\"" +
                                  std::regex_replace(value, std::regex("^[^=]*="), "") + "\"",
                              std::regex::icase);
        EXPECT_TRUE(std::regex_search(log, said)) << where << "\n" << log;
    }
}

// Two bad values: a frame count of 0 and a negative length.
INSTANTIATE_TEST_SUITE_P(SampleStations, BadAnimationValueTest,
                         ::testing::Values(std::array<const char*, 3>{"anim_frame_count", "anim(2?)_frame_count=[0-9]+",
                                                                      "anim$1_frame_count=0"},
                                           std::array<const char*, 3>{"anim_length", "anim(2?)_length=[0-9.]+",
                                                                      "anim$1_length=-1.5"}));

TEST_F(SampleStationsTest, EveryNamedSoundIsMade)
{
    // Each named sound must have a .tones file in the source data/sounds/game folder.
    for (const char* sound : {"refrigerator", "cake_station", "cup_station", "waiter_takes", "coffee_mashine",
                              "popcorn_mashine", "ice_cream_station", "oven_ready", "oven_cooking", "trash"})
        EXPECT_TRUE(std::filesystem::exists(std::string(OVENRUSH_SOURCE_DIR) + "/data/sounds/game/" + sound + ".tones"))
            << sound;
}

} // namespace
