/*
 * Checks the texture lists that cAssetRegistry::collectWorld builds from the player profile: the
 * exact list for a fresh profile in world 1, the texture sets that each upgrade value picks, the
 * hint pictures per level, what world 2 adds, and that another world number yields nothing. Each
 * test first changes the profile's upgrades or level, then collects through the fixture. The
 * fixture's collect also requires group 14 for every entry, and with narrows a list to the paths
 * that contain a substring. Between cases the registry's game is released and a fresh profile is
 * made, so no case inherits another's state.
 */
#include "assetFixture.h"

#include <algorithm>

using namespace assettest;

namespace {

using P = cPlayerProfile;

class AssetListsTest : public AssetTest {
protected:
    // Every collected entry must carry group 14, the group the world's textures go to; only the
    // paths are returned, in list order.
    std::vector<std::string> collect(int32_t world)
    {
        cAssetList list;
        m_registry->collectWorld(world, list);
        for (const cAssetEntry& entry : list)
            EXPECT_EQ(entry.group, 14) << entry.path.str();
        return paths(list);
    }
    // The entries that contain part, in list order.
    static std::vector<std::string> with(const std::vector<std::string>& list, const std::string& part)
    {
        std::vector<std::string> out;
        for (const std::string& path : list)
            if (path.find(part) != std::string::npos)
                out.push_back(path);
        return out;
    }
};

// Both the count and the order are checked: 13 trash and pizza files, 8 hints, 28 named files, 6
// order tables, 3 pizza tables and 3 room tables make 61.
TEST_F(AssetListsTest, TheDefaultProfileInTheFirstLevelWantsExactlyTheseTextures)
{
    const std::string w = "Game/Worlds/1/", c = "Game/Worlds/Common/", h = "Game/Interface/Hints/";
    std::vector<std::string> expected = {
        w + "trash/trash01.dds",       w + "cloud_items/pizza01.dds", w + "items/pizza01.dds",
        w + "cloud_items/pizza02.dds", w + "items/pizza02.dds",       w + "cloud_items/pizza03.dds",
        w + "items/pizza03.dds",       w + "items/row_pizza01.dds",   w + "items/row_pizza02.dds",
        w + "items/row_pizza03.dds",   w + "items/ready_pizza01.dds", w + "items/ready_pizza02.dds",
        w + "items/ready_pizza03.dds"};
    // The fresh profile's hints are 1hint01.dds to 1hint08.dds; n stays below 10, so a single "0"
    // is enough.
    for (int n = 1; n <= 8; ++n)
        expected.push_back(h + "1hint0" + std::to_string(n) + ".dds");
    for (const std::string& path : std::vector<std::string>{h + "hint_arrow.dds",
                                                            w + "refrigerator/refrigerator01.dds",
                                                            c + "cloud_items/drink01.dds",
                                                            c + "items/drink01.dds",
                                                            w + "cake_station/cover01.dds",
                                                            w + "cake_station/table01.dds",
                                                            c + "cloud_items/cake01.dds",
                                                            c + "items/cake01.dds",
                                                            w + "cup_station/cup_station.dds",
                                                            c + "items/ice_cup.dds",
                                                            w + "cup_station/table.dds",
                                                            w + "ice_cream_station/cover101.dds",
                                                            w + "ice_cream_station/table01.dds",
                                                            c + "cloud_items/ice_cream101.dds",
                                                            c + "items/ice_cream101.dds",
                                                            w + "coffee_station/stand01.dds",
                                                            w + "coffee_station/work01.dds",
                                                            w + "coffee_station/glow01.dds",
                                                            c + "cloud_items/coffee01.dds",
                                                            c + "items/coffee01.dds",
                                                            w + "oven/open101.dds",
                                                            w + "oven/progress101.dds",
                                                            w + "oven/work101.dds",
                                                            w + "interior/room/floor01.dds",
                                                            w + "interior/room/wall01.dds",
                                                            w + "interior/room/door01.dds",
                                                            w + "interior/room/pillar01.dds",
                                                            w + "interior/room/arch01.dds"})
        expected.push_back(path);
    // Each name is built as "table_order" plus n plus "01", so n = 3 gives table_order301.dds.
    for (int n = 1; n <= 6; ++n)
        expected.push_back(w + "interior/tables/table_order" + std::to_string(n) + "01.dds");
    for (int n = 1; n <= 3; ++n)
        expected.push_back(w + "interior/tables/table_pizza" + std::to_string(n) + "01.dds");
    for (const char* name : {"table_lower101", "table_lower201", "table_upper01"})
        expected.push_back(w + "interior/room/" + name + ".dds");

    // The fixture's fresh profile is used as it is, with no upgrade or level set.
    const std::vector<std::string> list = collect(1);
    EXPECT_EQ(list.size(), 61u);
    EXPECT_EQ(list, expected);
}

// Each case sets one field on a fresh profile, collects one world, keeps the paths that contain
// part and compares their bare file names in list order. Oven 0 lists no oven file at all, and
// coffee02 appears twice because both cloud_items and items match "coffee".
TEST_F(AssetListsTest, UpgradeLevelsPickTheirTextureSets)
{
    const struct {
        int field;
        int32_t value;
        int world;
        // The substring that selects the case's entries from the world's list.
        const char* part;
        std::vector<std::string> expected;
    } cases[] = {
        {P::ovenLevel,
         3,
         1,
         "/oven/",
         {"open301", "progress301", "work301", "open201", "progress201", "work201", "open101", "progress101",
          "work101"}},
        {P::ovenLevel,
         4,
         1,
         "/oven/",
         {"open102", "open202", "open302", "progress102", "progress202", "progress302", "work102", "work202",
          "work302"}},
        {P::ovenLevel, 0, 1, "/oven/", {}},
        {P::coffeeStationLevel, 3, 1, "coffee", {"stand03", "work03", "glow03", "coffee02", "coffee02"}},
        {P::coffeeStationLevel, 2, 1, "coffee", {"stand02", "work02", "glow02", "coffee01", "coffee01"}},
        {P::popcornStationLevel, 3, 2, "popcorn", {"stand03", "work03", "popcorn02", "popcorn02"}},
        {P::iceCreamStationLevel,
         2,
         2,
         "ice_cream",
         {"table02", "cover102", "ice_cream102", "ice_cream102", "cover202", "ice_cream202", "ice_cream202"}},
        {P::iceCreamStationLevel, 2, 1, "ice_cream", {"cover102", "table02", "ice_cream102", "ice_cream102"}},
        {P::world1ArchLevel, 2, 1, "arch", {"arch02", "u_archs"}},
        {P::world1LampsLevel, 1, 1, "/room/", {}},
        {P::world2StaircaseLevel, 1, 2, "stairs", {"stairs01"}},
        {P::world2StaircaseLevel, 2, 2, "stairs", {"stairs02"}},
        {P::world2FishLevel, 1, 2, "u_fish", {"u_fish"}},
    };
    for (const auto& c : cases) {
        m_profile->setUpgrade(c.field, c.value);
        const std::vector<std::string> found = with(collect(c.world), c.part);
        std::vector<std::string> names;
        for (const std::string& path : found)
            names.push_back(path.substr(path.rfind('/') + 1, path.size() - path.rfind('/') - 5));
        // For the lamps only the presence of three names is checked; the case's empty expected
        // list is not compared.
        if (c.field == P::world1LampsLevel) {
            for (const char* lamp : {"u_lamps", "light", "flame"})
                EXPECT_NE(std::find(names.begin(), names.end(), lamp), names.end()) << lamp;
        } else {
            EXPECT_EQ(names, c.expected) << "field " << c.field << " at " << c.value;
        }
        // The release and the new profile return every field to its default, so the next case
        // differs from a fresh profile in its one field; the old profile is destroyed before the
        // new one is built.
        m_registry->releaseGame();
        m_profile = nullptr;
        m_profile = std::make_unique<cPlayerProfile>(false, cNarrowString());
    }
}

TEST_F(AssetListsTest, HintPicturesFollowTheLevelOfTheFirstWorldOnly)
{
    const struct {
        int32_t level;
        // The count includes hint_arrow.dds: level 1 has 8 numbered hints plus the arrow for 9,
        // and level 2 has 5 plus the arrow for 6.
        size_t hints;
    } cases[] = {{1, 9}, {2, 6}, {3, 8}, {4, 14}, {5, 0}, {25, 0}, {26, 0}};
    for (const auto& c : cases) {
        m_profile->locateLevel(c.level);
        collect(m_profile->getWorldSet());
        // The collected list is discarded; the check is made on what the registry now wants.
        const std::vector<std::string> list = paths(m_registry->getWorldWanted());
        EXPECT_EQ(with(list, "Hints/").size(), c.hints) << "level " << c.level;
        if (c.hints) {
            // The arrow comes after the numbered hints of the level.
            EXPECT_EQ(with(list, "Hints/").back(), "Game/Interface/Hints/hint_arrow.dds");
        }
    }
}

TEST_F(AssetListsTest, TheSecondWorldAddsItsWaterAndLeavesTheFirstWorldsPiecesOut)
{
    const std::vector<std::string> list = collect(2);
    // The water and the diver are pinned to fixed places in the list, with their capitalised
    // folder names.
    EXPECT_EQ(list[13], "Game/Worlds/2/Interior/Room/water01.dds");
    EXPECT_EQ(list[20], "Game/Worlds/2/Interior/Room/diver.dds");
    EXPECT_TRUE(with(list, "Game/Worlds/1/").empty());
    EXPECT_TRUE(with(list, "/ice_cream2").size() == 2 && with(list, "water_drop").size() == 1);
    // Nine table entries, the same count that world 1 lists (6 order tables and 3 pizza tables).
    EXPECT_EQ(with(list, "/interior/tables/").size(), 9u);
}

TEST_F(AssetListsTest, AWorldOtherThanOneOrTwoAddsNothingAndKeepsWhatIsLoaded)
{
    collect(1);
    const std::vector<std::string> loaded = paths(m_registry->getWorldLoaded());
    // World 3 yields an empty list and an empty wanted set, while the loaded set from world 1 is
    // left exactly as it was.
    EXPECT_TRUE(collect(3).empty());
    EXPECT_TRUE(m_registry->getWorldWanted().empty());
    EXPECT_EQ(paths(m_registry->getWorldLoaded()), loaded);
}

} // namespace
