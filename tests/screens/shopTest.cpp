#include "menuFixture.h"

#include "engine/core/cConfigSection.h"
#include "engine/core/cLogManager.h"
#include "engine/core/cResourceManager.h"
#include "game/cLevelRecord.h"
#include "game/cPlayerRecord.h"
#include "game/cSaveOwner.h"
#include "screens/cShopCash.h"
#include "screens/shopCatalogue.h"
#include "screens/shopPaging.h"
#include "screens/shopStep.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace menutest;

namespace {

using P = cPlayerProfile;

class ShopTest : public MenuTest {
protected:
    // A profile that keeps records and writes the save file.
    std::unique_ptr<cPlayerProfile> savingProfile() { return std::make_unique<cPlayerProfile>(true, cNarrowString()); }
    std::string gameLogText() const { return filetest::readBytes(m_folder / "common/game.log"); }
};

struct FieldCase {
    int32_t world;
    const char* object;
    cShopField field;
};

TEST(ShopCatalogueTest, EveryObjectHasItsWorldsField)
{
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
        const auto objects = shopObjects(world);
        std::vector<int32_t> fields;
        for (std::string_view object : objects) {
            const int32_t field = shopField(world, object).field;
            EXPECT_NE(field, 0) << object;
            fields.push_back(field);
        }
        std::sort(fields.begin(), fields.end());
        EXPECT_EQ(std::adjacent_find(fields.begin(), fields.end()), fields.end());
        EXPECT_EQ(objects.size(), world == 1 ? 17u : 19u);
        EXPECT_EQ(objects.front(), "Waiter");
    }
    EXPECT_TRUE(shopObjects(3).empty());
}

struct OfferCase {
    int32_t level; // profile level: world 1 up to 25, world 2 from 26
    const char* object;
    int32_t stored; // the field's value before the visit
    std::vector<cShopOffer> offers;
    int32_t storedAfterBuying; // after buying the first offer's step
};

TEST_F(ShopTest, OffersFollowTheProfileFieldsAndBuyingStoresTheNextLevel)
{
    startMenus();
    const OfferCase cases[] = {
        {5, "Oven", 1, {{1, 0}}, 1},          {5, "Oven", 2, {{2, 3}}, 3},         {5, "Oven", 4, {{4, 0}}, 4},
        {5, "Popcorn_Station", 0, {}, 0},     {5, "Refrigerator", 2, {{2, 3}}, 3}, {5, "Flags_Shields", 0, {{1, 2}}, 1},
        {5, "Flags_Shields", 1, {{2, 0}}, 1}, {5, "Pillar", 1, {{1, 2}}, 2},       {30, "Pillar", 0, {{1, 2}}, 1},
        {30, "Mermaid", 1, {{2, 0}}, 1},      {30, "Staircase", 1, {{1, 2}}, 2},   {30, "Waiter", 3, {{3, 0}}, 3},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.object + " " + std::to_string(c.stored));
        m_profile->setLevel(c.level);
        const cShopField field = shopField(m_profile->getWorld(), c.object);
        m_profile->setUpgrade(field.field, c.stored);
        int32_t current = -1;
        int32_t highest = -1;
        readUpgradeLevels(*m_profile, c.object, current, highest);
        const auto offers = shopOffers(current, highest, field.field >= 9);
        EXPECT_EQ(offers, c.offers);
        if (!offers.empty() && offers.front().next != 0)
            storeUpgradeLevel(*m_profile, c.object, offers.front().next);
        EXPECT_EQ(m_profile->getUpgrade(field.field), c.storedAfterBuying);
    }
    // The other world's pieces read as absent.
    m_profile->setLevel(30);
    int32_t current = -1;
    int32_t highest = -1;
    readUpgradeLevels(*m_profile, "Arch", current, highest);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(highest, 0);
}

TEST(ShopCatalogueTest, InteriorPiecesOfferEveryRemainingStepAndStationsOne)
{
    EXPECT_EQ(shopOffers(1, 4, true), (std::vector<cShopOffer>{{1, 2}, {2, 3}, {3, 4}}));
    EXPECT_EQ(shopOffers(1, 4, false), (std::vector<cShopOffer>{{1, 2}}));
    EXPECT_EQ(shopOffers(0, 0, false), (std::vector<cShopOffer>{}));
    EXPECT_EQ(shopOffers(0, 3, false), (std::vector<cShopOffer>{}));
    EXPECT_EQ(shopOffers(5, 4, false), (std::vector<cShopOffer>{}));
}

TEST_F(ShopTest, PurchasesAreRecordedWhenMadeAndAddUpOverVisits)
{
    startMenus();
    m_profile.reset();
    auto profile = savingProfile();
    // Each purchase is written as it is made; nothing is written at the end.
    auto owner = std::make_unique<cSaveOwner>(*profile, nullptr);
    profile->addPlayer(L"Ann");
    profile->setLevel(6);
    profile->setLevelStartMoney(500, 0);
    profile->setUpgrade<P::ovenLevel>(2);
    profile->keepUpgrades(0);

    {
        cShopCash visit(*profile);
        EXPECT_EQ(visit.get(), 500);
        EXPECT_TRUE(visit.buy("Oven", 3, 200));
        EXPECT_EQ(visit.get(), 300);
        EXPECT_EQ(profile->getShopSpent(0), 200);
        // Left through the menu: nothing more is written, nothing is lost.
    }
    // The level loads its upgrades from the record: the purchase is there.
    profile->setLevel(6);
    EXPECT_EQ(profile->getUpgrade<P::ovenLevel>(), 3);
    {
        cShopCash visit(*profile);
        EXPECT_EQ(visit.get(), 300);
        EXPECT_FALSE(visit.buy("Refrigerator", 2, 301));
        EXPECT_FALSE(visit.buy("Refrigerator", 2, -5));
        EXPECT_EQ(profile->getUpgrade<P::refrigeratorLevel>(), 1);
        EXPECT_TRUE(visit.buy("Refrigerator", 2, 300));
        EXPECT_EQ(visit.get(), 0);
        EXPECT_TRUE(visit.canAfford(0));
        EXPECT_FALSE(visit.canAfford(1));
    }
    EXPECT_EQ(profile->getShopSpent(0), 500);

    // What the save file holds.
    owner.reset();
    profile.reset();
    auto reloaded = savingProfile();
    const cLevelRecord* record = reloaded->getPlayer(0)->level(6);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->values[cLevelRecord::shopSpent], 500);
    EXPECT_EQ(record->values[cLevelRecord::firstUpgrade + P::ovenLevel - 1], 3);
    EXPECT_EQ(record->values[cLevelRecord::firstUpgrade + P::refrigeratorLevel - 1], 2);
    reloaded->setLevel(6);
    EXPECT_EQ(cShopCash(*reloaded).get(), 0);
}

TEST_F(ShopTest, DebugCashIsSpendableButNeverOverflows)
{
    startMenus({L"Ann"});
    cShopCash visit(*m_profile);
    EXPECT_EQ(visit.get(), 0);
    visit.addDebugCash();
    EXPECT_EQ(visit.get(), 1000);
    EXPECT_TRUE(visit.canAfford(1000));
    for (int i = 0; i < 3000000; ++i)
        visit.addDebugCash();
    EXPECT_EQ(visit.get(), std::numeric_limits<int32_t>::max());
}

TEST(ShopPagingTest, EveryButtonCanBeScrolledIntoView)
{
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
            const auto moved = static_cast<int32_t>(shopPageScroll(perPage, height) / height);
            EXPECT_GE(moved, 1);
            const int32_t shown = std::max(perPage, 1);
            const int32_t lastTop = (pages - 1) * moved;
            EXPECT_GE(lastTop + shown, buttons); // the last button is reached
            EXPECT_LT(lastTop, buttons); // and the last page is not empty
            EXPECT_EQ(moved, shown); // no button shows on two pages
        }
    }
    EXPECT_EQ(shopPageCount(4, 4), 1);
    EXPECT_EQ(shopPageCount(5, 4), 2);
    EXPECT_EQ(shopPageCount(17, 4), 5);
}

TEST(ShopPagingTest, ScrollStepsAlwaysEnd)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(shopScrollStep(0.1f, 2.0f, 300.0f, 100.0f), 60.0f);
    EXPECT_FLOAT_EQ(shopScrollStep(0.1f, 2.0f, 300.0f, 40.0f), 40.0f);
    EXPECT_FLOAT_EQ(shopScrollStep(0.1f, 0.0f, 300.0f, 90.0f), 90.0f);
    EXPECT_FLOAT_EQ(shopScrollStep(0.1f, -3.0f, 300.0f, 90.0f), 90.0f);
    EXPECT_FLOAT_EQ(shopScrollStep(0.1f, nan, 300.0f, 90.0f), 90.0f);
    EXPECT_FLOAT_EQ(shopScrollStep(0.1f, 1e38f, 1e38f, 90.0f), 90.0f);
    EXPECT_FLOAT_EQ(shopScrollStep(0.0f, 2.0f, 300.0f, 90.0f), 0.0f);
    // Steps taken until nothing remains reach exactly 0.
    float remaining = shopPageScroll(5, 74.0f);
    int frames = 0;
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
    EXPECT_EQ(shopPageText(L"Page", L"of", 0, 3).str(), L"Page 1 of 3");
    EXPECT_EQ(shopPageText(L"Page", L"of", 2, 3).str(), L"Page 3 of 3");
    EXPECT_EQ(shopPageText(L"Page", L"of", 0, 0).str(), L"") << "no \"Page 1 of 0\" once everything is sold";
}

TEST_F(ShopTest, StepsWithoutAPriceAreNotSoldAndAreLogged)
{
    filetest::writeBytes(data("Config/shop_objects_9.ini"),
                         filetest::iniBytes("[OVEN]\ncost_upgrade_3=250\nname_upgrade_3=\"Stone oven\"\n"
                                            "cloud_text_3=\"Bakes faster\"\ncloud_pos_3=10,20\n"
                                            "[LAMPS]\nname_upgrade_2=\"Lamps\"\ncost_upgrade_3=abc\n"));
    startMenus();
    std::unique_ptr<cLogManager> logs;
    if (!getLogManager())
        logs = std::make_unique<cLogManager>();
    const cIniReader& ini = *getResourceManager()->getIniFile(shopObjectsFile(9));
    const auto oven = readShopStep(cConfigSection(ini, L"OVEN"), 3, "Oven");
    ASSERT_TRUE(oven.has_value());
    EXPECT_EQ(oven->price, 250);
    EXPECT_EQ(oven->title.str(), L"Stone oven");
    EXPECT_EQ(oven->cloudText.str(), L"Bakes faster");
    EXPECT_EQ(oven->cloudPosition.x, 10.0f);
    EXPECT_EQ(oven->cloudPosition.y, 20.0f);
    EXPECT_TRUE(oven->cloudAutoSize);
    EXPECT_EQ(oven->cloudLayout.str(), "0M");

    EXPECT_FALSE(readShopStep(cConfigSection(ini, L"LAMPS"), 2, "Lamps").has_value());
    EXPECT_FALSE(readShopStep(cConfigSection(ini, L"LAMPS"), 3, "Lamps").has_value());
    EXPECT_FALSE(readShopStep(cConfigSection(ini, L"OVEN"), 4, "Oven").has_value());
    const std::string log = gameLogText();
    EXPECT_NE(log.find("Lamps has no usable \"cost_upgrade_2\""), std::string::npos) << log;
    EXPECT_NE(log.find("Oven has no usable \"cost_upgrade_4\""), std::string::npos) << log;
}

TEST_F(ShopTest, SampleCataloguesPriceEveryStepWithinOneLevelsTakings)
{
    patchConfig("Config/shop_objects_1.ini", {});
    patchConfig("Config/shop_objects_2.ini", {});
    startMenus();
    for (int32_t world : {1, 2}) {
        const cIniReader& ini = *getResourceManager()->getIniFile(shopObjectsFile(world));
        for (std::string_view object : shopObjects(world)) {
            std::wstring section;
            for (char c : object)
                section += static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c)));
            const cShopField field = shopField(world, object);
            for (int32_t next = 2; next <= field.highest; ++next) {
                SCOPED_TRACE(std::to_string(world) + " " + std::string(object) + " " + std::to_string(next));
                const auto step = readShopStep(cConfigSection(ini, cWideString(section)), next, object);
                ASSERT_TRUE(step.has_value());
                EXPECT_FALSE(step->title.str().empty());
                EXPECT_FALSE(step->cloudText.str().empty());
                // The first levels pay at least 40 and the later ones up to 95.
                EXPECT_GE(step->price, 20);
                EXPECT_LE(step->price, 110);
            }
        }
    }
}

TEST(ShopStepTest, PicturePaths)
{
    EXPECT_EQ(shopPreviewPath(1, "Oven", 2, "").str(), "Shop/Preview/1/Oven/upg_2.dds");
    EXPECT_EQ(shopPreviewPath(2, "Fish", 2, "_sp").str(), "Shop/Preview/2/Fish/upg_2_sp.dds");
    EXPECT_EQ(shopPreviewPath(1, "Oven", 3, "_a").str(), "Shop/Preview/1/Oven/upg_3_a.dds");
    EXPECT_EQ(shopIconPath(1, "Flags_Shields", 2, "_d").str(), "Shop/Icons/1/Flags_Shields/upg_2_d.dds");
    EXPECT_EQ(shopObjectsFile(2).str(), "Config/shop_objects_2.ini");
}

} // namespace
