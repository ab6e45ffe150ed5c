// The shop's pure rules: which field each object sells, the offers of a
// field, the paging of the list and the picture paths.
#include "screens/shopCatalogue.h"
#include "screens/shopPaging.h"
#include "screens/shopStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// One object of a world and the field, minusOne flag and highest level expected for it.
struct FieldCase {
    int32_t world;
    const char* object;
    cShopField field;
};

TEST(ShopCatalogueTest, EveryObjectHasItsWorldsField)
{
    // A field of 0 with highest 0 marks an object the world does not sell: Arch in world 2, Tubing
    // in world 1, an unknown name, or world 3.
    const FieldCase cases[] = {
        {1, "Refrigerator", {1, false, 4}},
        {2, "Refrigerator", {1, false, 4}},
        {1, "Oven", {6, false, 4}},
        {2, "Waiter", {8, false, 3}},
        {1, "Floor", {9, false, 2}},
        {2, "Floor", {18, false, 2}},
        {1, "Pillar", {12, false, 2}},
        {2, "Pillar", {28, true, 2}},
        {1, "Flags_Shields", {15, true, 2}},
        {1, "Lamps", {17, true, 2}},
        {2, "Curtain", {25, true, 2}},
        {2, "Tubing", {24, false, 2}},
        // The other world's interior and unknown names are not sold.
        {2, "Arch", {0, false, 0}},
        {1, "Tubing", {0, false, 0}},
        {1, "Sofa", {0, false, 0}},
        {3, "Floor", {0, false, 0}},
    };
    // The three members are compared one by one, each with its own message.
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.world) + " " + c.object);
        const cShopField field = shopField(c.world, c.object);
        EXPECT_EQ(field.field, c.field.field);
        EXPECT_EQ(field.minusOne, c.field.minusOne);
        EXPECT_EQ(field.highest, c.field.highest);
    }
}

TEST(ShopCatalogueTest, EachWorldListsItsOwnObjectsOnce)
{
    for (int32_t world : {1, 2}) {
        SCOPED_TRACE(world);
        // Each listed object must map to a nonzero field.
        const auto objects = shopObjects(world);
        std::vector<int32_t> fields;
        for (std::string_view object : objects) {
            const int32_t field = shopField(world, object).field;
            EXPECT_NE(field, 0) << object;
            fields.push_back(field);
        }
        // After sorting, adjacent_find finds no pair of equal fields, so no field is listed twice.
        std::sort(fields.begin(), fields.end());
        EXPECT_EQ(std::adjacent_find(fields.begin(), fields.end()), fields.end());
        // World 1 lists 17 objects and world 2 lists 19, both starting with the waiter.
        EXPECT_EQ(objects.size(), world == 1 ? 17u : 19u);
        EXPECT_EQ(objects.front(), "Waiter");
    }
    EXPECT_TRUE(shopObjects(3).empty());
}

TEST(ShopCatalogueTest, InteriorPiecesOfferEveryRemainingStepAndStationsOne)
{
    // With true, every step from 1 up to the highest, 4, is offered: 1 to 2, 2 to 3 and 3 to 4;
    // with false only the next step, 1 to 2.
    EXPECT_EQ(shopOffers(1, 4, true), (std::vector<cShopOffer>{{1, 2}, {2, 3}, {3, 4}}));
    EXPECT_EQ(shopOffers(1, 4, false), (std::vector<cShopOffer>{{1, 2}}));
    // A stored 0, or a stored value past the highest, offers nothing.
    EXPECT_EQ(shopOffers(0, 0, false), (std::vector<cShopOffer>{}));
    EXPECT_EQ(shopOffers(0, 3, false), (std::vector<cShopOffer>{}));
    EXPECT_EQ(shopOffers(5, 4, false), (std::vector<cShopOffer>{}));
}

TEST(ShopPagingTest, EveryButtonCanBeScrolledIntoView)
{
    // Page sizes from -1 to 7 and lists of 0 to 40 buttons, every pair.
    for (int32_t perPage = -1; perPage <= 7; ++perPage) {
        for (int32_t buttons = 0; buttons <= 40; ++buttons) {
            SCOPED_TRACE(std::to_string(perPage) + " per page, " + std::to_string(buttons) + " buttons");
            const int32_t pages = shopPageCount(buttons, perPage);
            if (buttons == 0) {
                EXPECT_EQ(pages, 0);
                continue;
            }
            // The list moves by the scroll distance per page, in buttons.
            const float height = 30.0f;
            // The scroll distance of one page divided by a button height of 30 gives the number of
            // buttons a page moves.
            const auto moved = static_cast<int32_t>(shopPageScroll(perPage, height) / height);
            EXPECT_GE(moved, 1);
            // A page size below 1 still shows one button a page.
            const int32_t shown = std::max(perPage, 1);
            // lastTop is the index of the first button on the last page.
            const int32_t lastTop = (pages - 1) * moved;
            EXPECT_GE(lastTop + shown, buttons); // the last button is reached
            EXPECT_LT(lastTop, buttons); // and the last page is not empty
            EXPECT_EQ(moved, shown); // no button shows on two pages
        }
    }
    EXPECT_EQ(shopPageCount(4, 4), 1);
    EXPECT_EQ(shopPageCount(5, 4), 2);
    // 17 buttons at 4 a page make 5 pages: the last starts at button 16, which reaches button 17
    // and is not empty.
    EXPECT_EQ(shopPageCount(17, 4), 5);
}

TEST(ShopPagingTest, ScrollStepsAlwaysEnd)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A step is time times speed times the third value: 0.1 times 2 times 300 gives 60.
    EXPECT_FLOAT_EQ(shopScrollStep(0.1f, 2.0f, 300.0f, 100.0f), 60.0f);
    // A step never exceeds what remains: 40 is taken whole.
    EXPECT_FLOAT_EQ(shopScrollStep(0.1f, 2.0f, 300.0f, 40.0f), 40.0f);
    // A zero, negative, NaN or overflowing speed takes all that remains in one step.
    EXPECT_FLOAT_EQ(shopScrollStep(0.1f, 0.0f, 300.0f, 90.0f), 90.0f);
    EXPECT_FLOAT_EQ(shopScrollStep(0.1f, -3.0f, 300.0f, 90.0f), 90.0f);
    EXPECT_FLOAT_EQ(shopScrollStep(0.1f, nan, 300.0f, 90.0f), 90.0f);
    EXPECT_FLOAT_EQ(shopScrollStep(0.1f, 1e38f, 1e38f, 90.0f), 90.0f);
    // No time passed means no step.
    EXPECT_FLOAT_EQ(shopScrollStep(0.0f, 2.0f, 300.0f, 90.0f), 0.0f);
    // Steps taken until nothing remains reach exactly 0.
    float remaining = shopPageScroll(5, 74.0f);
    int frames = 0;
    // The loop stops at 1000 frames so a step that never finishes cannot hang the test.
    while (remaining != 0.0f && frames < 1000) {
        remaining -= shopScrollStep(1.0f / 60.0f, 1.3f, 290.0f, remaining);
        ++frames;
    }
    EXPECT_EQ(remaining, 0.0f);
    EXPECT_LT(frames, 1000);
}

TEST(ShopPagingTest, CashAndPageTexts)
{
    struct CashCase {
        int32_t cash;
        uint32_t digits;
        std::wstring text;
    };
    const CashCase cases[] = {
        {7, 4, L"$ 0007"}, {12345, 4, L"$ 12345"}, {0, 4, L"$ 0000"}, {42, 0, L"$ 42"}, {1000, 4, L"$ 1000"},
    };
    for (const CashCase& c : cases)
        EXPECT_EQ(shopCashText(L"$ ", c.cash, c.digits).str(), c.text);
    // The page index counts from 0 but is shown from 1.
    EXPECT_EQ(shopPageText(L"Page", L"of", 0, 3).str(), L"Page 1 of 3");
    EXPECT_EQ(shopPageText(L"Page", L"of", 2, 3).str(), L"Page 3 of 3");
    EXPECT_EQ(shopPageText(L"Page", L"of", 0, 0).str(), L"") << "no \"Page 1 of 0\" once everything is sold";
}

TEST(ShopStepTest, PicturePaths)
{
    // The suffix goes after the step number, before the extension.
    EXPECT_EQ(shopPreviewPath(1, "Oven", 2, "").str(), "Shop/Preview/1/Oven/upg_2.dds");
    EXPECT_EQ(shopPreviewPath(2, "Fish", 2, "_sp").str(), "Shop/Preview/2/Fish/upg_2_sp.dds");
    EXPECT_EQ(shopPreviewPath(1, "Oven", 3, "_a").str(), "Shop/Preview/1/Oven/upg_3_a.dds");
    EXPECT_EQ(shopIconPath(1, "Flags_Shields", 2, "_d").str(), "Shop/Icons/1/Flags_Shields/upg_2_d.dds");
    EXPECT_EQ(shopObjectsFile(2).str(), "Config/shop_objects_2.ini");
}

} // namespace
