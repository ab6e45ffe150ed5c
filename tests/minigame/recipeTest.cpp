/*
 * Checks how the minigame reads pizza recipes from a tagged document and levels from INI sections,
 * and the text of each error it raises on bad input. Each test builds its input in memory with
 * mgDocument or mgIni. thrownText returns the message of whatever the call throws, and an empty
 * string when nothing is thrown. Recipe ids in a level's pizza order are checked against a loaded
 * cMgPizzaManager only by checkOrders, so that check can run only after both files are read.
 */
#include "mgSources.h"
#include "minigame/cMgLevel.h"
#include "minigame/cMgPizzaManager.h"

#include <gtest/gtest.h>

namespace {

// Two recipes: the first holds two items of type 3, the second holds none. No texture tags appear,
// so the test below sees the default texture paths.
const char* kTwoRecipes =
    "<count>2</count>"
    "<PIZZA_1><count>2</count>"
    "<Item_1><type>3</type><position_X>10</position_X><position_Y>20.5</position_Y></Item_1>"
    "<Item_2><type>3</type><position_X>30</position_X><position_Y>40</position_Y></Item_2></PIZZA_1>"
    "<PIZZA_2><count>0</count></PIZZA_2>";

TEST(MgRecipes, ReadsSlotsInFileOrder)
{
    cMgPizzaManager manager;
    manager.loadRecipes(*mgDocument(kTwoRecipes));
    ASSERT_EQ(manager.recipeCount(), 2u);
    const cMgRecipe& first = manager.findRecipe(1);
    ASSERT_EQ(first.slots.size(), 2u);
    EXPECT_EQ(first.slots[0].type, 3u);
    EXPECT_FLOAT_EQ(first.slots[0].position.y, 20.5f);
    EXPECT_FLOAT_EQ(first.slots[1].position.x, 30.0f);
    // A slot read from the file starts marked free.
    EXPECT_TRUE(first.slots[1].free);
    EXPECT_EQ(first.workTexture, cNarrowString("MiniGame/pizza_work.dds"));
    EXPECT_EQ(first.sampleTexture, cNarrowString("MiniGame/pizza_sample.dds"));
    // A recipe whose count is 0 loads with no slots rather than failing.
    EXPECT_TRUE(manager.findRecipe(2).slots.empty());
}

TEST(MgRecipes, MissingNodesAndUnknownIdsAreClearErrors)
{
    struct Case {
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        // No root count means two recipes, and the second is not there.
        {"<PIZZA_1><count>0</count></PIZZA_1>", "The recipe file has no node \"PIZZA_2\"."},
        {"<count>1</count><PIZZA_1><count>2</count><Item_1><type>1</type></Item_1></PIZZA_1>",
         "The recipe \"PIZZA_1\" has no node \"Item_2\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        cMgPizzaManager manager;
        // The good file is loaded first, so the check below shows that a failed load empties the
        // manager instead of keeping the earlier recipes.
        manager.loadRecipes(*mgDocument(kTwoRecipes));
        EXPECT_EQ(thrownText([&] { manager.loadRecipes(*mgDocument(c.body)); }), c.error);
        EXPECT_EQ(manager.recipeCount(), 0u);
    }
    cMgPizzaManager manager;
    manager.loadRecipes(*mgDocument(kTwoRecipes));
    // Only ids 1 and 2 exist after the good load, so 3 is the first id that is unknown.
    EXPECT_EQ(thrownText([&] { manager.findRecipe(3); }),
              "The pizza order names recipe 3, which the recipe file does not hold.");
}

// The order list is quoted: an INI value drops blanks outside quotes.
TEST(MgLevel, OrdersRepeatAndBadListsAreRefused)
{
    const auto ini =
        mgIni("[LEVEL_1]\r\ntime=2.5\r\npizza_order=\"2 1\"\r\ntexture_work=MiniGame/w.dds\r\n"
              "[LEVEL_2]\r\ntime=3\r\n[LEVEL_3]\r\npizza_order=\"1 x\"\r\n[LEVEL_4]\r\npizza_order=\"1 7\"\r\n");
    cMgLevel level;
    // LEVEL_1 is chosen by its number. It sets no texture_sample, so sampleTexture stays empty.
    level.load(*ini, 1);
    EXPECT_FLOAT_EQ(level.time, 2.5f);
    EXPECT_EQ(level.workTexture, cNarrowString("MiniGame/w.dds"));
    EXPECT_TRUE(level.sampleTexture.str().empty());
    std::vector<int32_t> drawn;
    // nextOrder cycles through the list 2, 1 and then starts over, so five draws give 2, 1, 2, 1,
    // 2.
    for (int i = 0; i < 5; ++i)
        drawn.push_back(level.nextOrder());
    EXPECT_EQ(drawn, (std::vector<int32_t>{2, 1, 2, 1, 2}));

    cMgLevel empty;
    EXPECT_EQ(thrownText([&] { empty.load(*ini, 2); }), "The level \"LEVEL_2\" has an empty pizza order.");
    EXPECT_EQ(thrownText([&] { empty.nextOrder(); }), "The level has an empty pizza order.");
    // A missing section such as LEVEL_9 is reported the same way as a section with no pizza_order
    // key.
    EXPECT_EQ(thrownText([&] { empty.load(*ini, 9); }), "The level \"LEVEL_9\" has an empty pizza order.");
    EXPECT_EQ(thrownText([&] { empty.load(*ini, 3); }),
              "The pizza order of \"LEVEL_3\" holds \"x\", which is no recipe id.");

    cMgPizzaManager recipes;
    recipes.loadRecipes(*mgDocument(kTwoRecipes));
    // Recipes 2 and 1 both exist in kTwoRecipes, so checkOrders throws nothing.
    EXPECT_EQ(thrownText([&] { level.checkOrders(recipes); }), "");
    cMgLevel unknown;
    // Loading LEVEL_4 succeeds because 7 is a number. The unknown id is caught only by
    // checkOrders.
    unknown.load(*ini, 4);
    EXPECT_EQ(thrownText([&] { unknown.checkOrders(recipes); }),
              "The pizza order names recipe 7, which the recipe file does not hold.");
}

} // namespace
