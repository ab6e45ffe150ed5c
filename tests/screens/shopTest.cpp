/*
 * These tests drive the shop's pieces on top of a started menu fixture. shopField and
 * readUpgradeLevels map an object name to a profile upgrade field. shopOffers turns the current
 * and highest levels into offers, and storeUpgradeLevel writes a bought step back. cShopCash
 * spends the level's money and records each purchase in the save. readShopStep reads a step's
 * price and texts from a shop_objects ini section. Tests that need their own config write or patch
 * it before startMenus, so the menus load it.
 */
#include "menuFixture.h"

#include "engine/config/cConfigSection.h"
#include "engine/log/cLogManager.h"
#include "engine/resources/cResourceManager.h"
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
    // Reads the game log under the test folder as raw bytes, so a test can search it for the
    // messages readShopStep writes.
    std::string gameLogText() const { return filetest::readBytes(m_folder / "common/game.log"); }
};

struct OfferCase {
    int32_t level; // profile level: world 1 up to 25, world 2 from 26
    const char* object;
    int32_t stored; // the field's value before the visit
    // Expected shopOffers result; an empty list means the object has nothing for sale at this
    // level.
    std::vector<cShopOffer> offers;
    int32_t storedAfterBuying; // after buying the first offer's step
};

TEST_F(ShopTest, OffersFollowTheProfileFieldsAndBuyingStoresTheNextLevel)
{
    startMenus();
    // Trace of {5, "Oven", 2, {{2, 3}}, 3}: level 5 is world 1, the oven field is set to 2, the
    // single offer has next 3, buying it stores 3. In {5, "Oven", 4, {{4, 0}}, 4} next is 0, so
    // nothing is bought and the field stays 4.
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
        // Only a first offer with a nonzero next is bought, so rows with no offer or next 0 expect
        // the stored value unchanged.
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

TEST_F(ShopTest, PurchasesAreRecordedWhenMadeAndAddUpOverVisits)
{
    startMenus();
    // The fixture's profile is dropped so the saving profile is the only one in play.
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
        // 301 is more than the 300 left and -5 is negative; both are refused and the refrigerator
        // stays at level 1.
        EXPECT_FALSE(visit.buy("Refrigerator", 2, 301));
        EXPECT_FALSE(visit.buy("Refrigerator", 2, -5));
        EXPECT_EQ(profile->getUpgrade<P::refrigeratorLevel>(), 1);
        // Spending exactly what is left is allowed, and at zero only a price of 0 is affordable.
        EXPECT_TRUE(visit.buy("Refrigerator", 2, 300));
        EXPECT_EQ(visit.get(), 0);
        EXPECT_TRUE(visit.canAfford(0));
        EXPECT_FALSE(visit.canAfford(1));
    }
    // Spending adds up over both visits: 200 + 300 = 500.
    EXPECT_EQ(profile->getShopSpent(0), 500);

    // What the save file holds.
    owner.reset();
    profile.reset();
    auto reloaded = savingProfile();
    const cLevelRecord* record = reloaded->getPlayer(0)->level(6);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->values[cLevelRecord::shopSpent], 500);
    // Upgrade fields are stored from firstUpgrade on, one slot per field, offset by field minus 1.
    EXPECT_EQ(record->values[cLevelRecord::firstUpgrade + P::ovenLevel - 1], 3);
    EXPECT_EQ(record->values[cLevelRecord::firstUpgrade + P::refrigeratorLevel - 1], 2);
    reloaded->setLevel(6);
    // The start money of 500 less the 500 recorded as spent leaves 0 for a new visit.
    EXPECT_EQ(cShopCash(*reloaded).get(), 0);
}

TEST_F(ShopTest, DebugCashIsSpendableButNeverOverflows)
{
    startMenus({L"Ann"});
    cShopCash visit(*m_profile);
    EXPECT_EQ(visit.get(), 0);
    visit.addDebugCash();
    // Each call adds 1000.
    EXPECT_EQ(visit.get(), 1000);
    EXPECT_TRUE(visit.canAfford(1000));
    // 3,000,000 calls of 1000 come to 3,000,000,000, past the int32 maximum of 2,147,483,647, so
    // the total must stop at the maximum instead of wrapping.
    for (int i = 0; i < 3000000; ++i)
        visit.addDebugCash();
    EXPECT_EQ(visit.get(), std::numeric_limits<int32_t>::max());
}

TEST_F(ShopTest, StepsWithoutAPriceAreNotSoldAndAreLogged)
{
    // OVEN prices only step 3. LAMPS names step 2 but gives it no cost, and its step 3 cost is not
    // a number.
    filetest::writeBytes(data("Config/shop_objects_9.ini"),
                         filetest::iniBytes("[OVEN]\ncost_upgrade_3=250\nname_upgrade_3=\"Stone oven\"\n"
                                            "cloud_text_3=\"Bakes faster\"\ncloud_pos_3=10,20\n"
                                            "[LAMPS]\nname_upgrade_2=\"Lamps\"\ncost_upgrade_3=abc\n"));
    startMenus();
    std::unique_ptr<cLogManager> logs;
    // Without a log manager the rejected steps would leave no text in game.log. The unique_ptr
    // keeps the one made here alive for the test.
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
    // The file sets neither the auto size nor the layout, so these two checks pin their defaults.
    EXPECT_TRUE(oven->cloudAutoSize);
    EXPECT_EQ(oven->cloudLayout.str(), "0M");

    EXPECT_FALSE(readShopStep(cConfigSection(ini, L"LAMPS"), 2, "Lamps").has_value());
    EXPECT_FALSE(readShopStep(cConfigSection(ini, L"LAMPS"), 3, "Lamps").has_value());
    // OVEN has no cost_upgrade_4 key at all, which is refused like the unusable ones.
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
            // The section name is the object name upper-cased, e.g. "Oven" becomes "OVEN".
            std::wstring section;
            for (char c : object)
                section += static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c)));
            const cShopField field = shopField(world, object);
            // Steps are read from 2 up to the field's highest level; step 1 is not read.
            for (int32_t next = 2; next <= field.highest; ++next) {
                SCOPED_TRACE(std::to_string(world) + " " + std::string(object) + " " + std::to_string(next));
                const auto step = readShopStep(cConfigSection(ini, cWideString(section)), next, object);
                ASSERT_TRUE(step.has_value());
                EXPECT_FALSE(step->title.str().empty());
                EXPECT_FALSE(step->cloudText.str().empty());
                // A level of the first world from the fifth on pays some 500 to 1,500: one or two steps.
                EXPECT_GE(step->price, 300);
                EXPECT_LE(step->price, 800);
            }
        }
    }
}

} // namespace
