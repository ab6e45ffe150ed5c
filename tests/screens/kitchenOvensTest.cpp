// The ovens of every level, as a player who plays the levels in order meets
// them, agree in the room, in the shop's picture before the level and in the
// level's data.
#include "restaurant/level/levelFixture.h"

#include "screens/shopCatalogue.h"
#include "screens/shopStep.h"
#include "startPanelWords.h"

#include <regex>

namespace {

using namespace leveltest;

class KitchenOvensTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        for (int32_t world : {1, 2}) {
            const std::string pack = "Packs/" + std::to_string(world) + "/pack.orp";
            writeBytes(data(pack), utf16Document(readSource("data/" + pack)));
        }
    }
};

// The ovens a painted picture holds: each one is copied in from its look.
int32_t paintedOvens(const std::string& paint, const std::string& picture)
{
    const size_t at = paint.find("picture " + picture + " ");
    if (at == std::string::npos)
        return -1;
    const size_t end = paint.find("\n\n", at);
    const std::string block = paint.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const std::regex oven("\ncopy Game/Worlds/[0-9]/Oven/work");
    return static_cast<int32_t>(std::distance(std::sregex_iterator(block.begin(), block.end(), oven), {}));
}

TEST_F(KitchenOvensTest, TheRoomTheShopAndTheDataAgreeOnEveryLevel)
{
    const std::string previews = readSource("data/Shop/previews.paint");
    ASSERT_FALSE(previews.empty());
    cPlayerProfile& profile = startProfile(1, true);
    profile.addPlayer(L"Ann");
    for (int32_t n = 1; n <= 50; ++n) {
        profile.setLevel(n);
        const int32_t world = profile.getWorld();
        const int32_t day = profile.getLevelInWorld();
        SCOPED_TRACE("world " + std::to_string(world) + " level " + std::to_string(day));
        // The shop before the level pictures the ovens the player has.
        int32_t shown = -1;
        if (day >= (world == 1 ? 5 : 2)) {
            int32_t current = 0;
            int32_t highest = 0;
            readUpgradeLevels(profile, "Oven", current, highest);
            const std::vector<cShopOffer> offers = shopOffers(current, highest, false);
            ASSERT_FALSE(offers.empty());
            shown = paintedOvens(previews, shopPreviewPath(world, "Oven", offers.front().level, "").str());
        }
        const std::string document = readSource("data/Packs/" + std::to_string(world) + "/pack.orp");
        const std::string node = "<Level_" + std::to_string(day) + ">";
        const size_t at = document.find(node);
        ASSERT_NE(at, std::string::npos);
        const std::string level = document.substr(at, document.find("</Level_", at) - at);
        const bool pizza = level.find("<is_pizza_present>True</is_pizza_present>") != std::string::npos;
        const int32_t given = level.find("<is_two_oven>True</is_two_oven>") != std::string::npos ? 2 : 1;
        int32_t room = 0;
        {
            cTestLevel built;
            for (int32_t k = 1; k <= 3; ++k)
                room += built.getOven(k) ? 1 : 0;
        }
        // Won: the next level starts with this one's kitchen.
        profile.recordWonLevel();
        if (pizza) {
            EXPECT_EQ(room, given) << "the room and the level's data";
        }
        if (shown < 0)
            continue;
        if (room > shown) {
            // An oven the level brings that day: its panel tells it, the
            // shop before it showed the kitchen as it was.
            const std::string words =
                startPanelWords(readSource("data/Config/world_" + std::to_string(world) + ".ini"), day);
            EXPECT_NE(words.find("second oven"), std::string::npos) << "a new oven the panel does not tell: " << words;
        } else {
            EXPECT_EQ(room, shown) << "the room and the shop's picture before it";
        }
    }
}

} // namespace
