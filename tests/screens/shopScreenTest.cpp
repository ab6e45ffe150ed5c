// The shop screen on the sample data: its list built from the profile, the
// pages, buying, the two ways out, its escape panel and its looks.
#include "engine/config/cConfigSection.h"
#include "engine/graphics/cGraphics.h"
#include "engine/log/cLogManager.h"
#include "engine/scene/cLogicManager.h"
#include "game/cAssetRegistry.h"
#include "game/cLevelRecord.h"
#include "game/forEachWidget.h"
#include "menuFixture.h"
#include "screens/cShopButton.h"
#include "screens/cShopEscPanel.h"
#include "screens/cShopItem.h"
#include "screens/cShopScreen.h"
#include "screens/shopCatalogue.h"
#include "screens/shopStep.h"
#include "ui/cBubble.h"
#include "ui/cExpandingButton.h"
#include "ui/cHintCloud.h"
#include "ui/cText.h"
#include "ui/cTextButton.h"

#include <algorithm>
#include <filesystem>
#include <set>

using namespace menutest;

namespace {

using P = cPlayerProfile;

class ShopScreenTest : public MenuTest {
protected:
    // Sample shop data and the game interface sounds are copied only when the base set-up did not
    // skip the test.
    void SetUp() override
    {
        MenuTest::SetUp();
        if (IsSkipped())
            return;
        copySampleFolders({"Shop", "sounds/game_interface"});
    }
    void TearDown() override
    {
        // The shop is released before the base tear-down.
        m_shop.reset();
        MenuTest::TearDown();
    }
    // The profile of one player at that level with that start money; the
    // upgrades are set by the caller before openShop.
    void startProfile(int32_t level, int32_t money)
    {
        startMenus({L"Ann"});
        // The shop's textures and panel sounds are loaded once here; visit can then repeat for
        // each case.
        m_resources->registerExtension("dds", resourceTexture);
        m_resources->loadList("Shop", true, 15);
        for (const char* name : {"panel_appear", "panel_disappear"})
            m_sound->loadSample(std::string("sounds/game_interface/") + name + ".ogg", 4, 100);
        visit(level, money);
    }
    // Another visit of the same profile: at that level, with that money and
    // nothing spent yet.
    void visit(int32_t level, int32_t money)
    {
        // Any open shop is dropped, so the next openShop reads the new level and money.
        m_shop.reset();
        m_profile->setLevel(level);
        m_profile->setLevelStartMoney(money, 0);
        m_profile->setShopSpent(0, 0);
    }
    // The shop, faded in.
    cShopScreen& openShop()
    {
        // Waits at most 40 frames for the fade-in, then drains the opening sounds so later checks
        // count only their own.
        m_shop = std::make_unique<cShopScreen>(m_screen.get());
        EXPECT_TRUE(runUntil([&] { return !m_shop->isFading(); }, 40));
        takeSounds();
        return *m_shop;
    }
    // The first button whose item has that object, or null when the object has nothing for sale.
    cShopButton* buttonOf(std::string_view object) const
    {
        for (const auto& button : m_shop->getButtons())
            if (button->getItem()->getObject() == object)
                return button.get();
        return nullptr;
    }
    // Items include pieces shown in the preview that have no button, so the count can be 1 where
    // buttonOf is null.
    int countItems(std::string_view object) const
    {
        int count = 0;
        for (const auto& item : m_shop->getItems())
            count += item->getObject() == object ? 1 : 0;
        return count;
    }
    // Pages forward until the button is in view, not only its edge.
    void bringIntoView(cShopButton& button)
    {
        // At most 20 page turns, each waiting for its scroll to end.
        for (int page = 0; page < 20 && !m_shop->isInListArea(button.getPosition()); ++page) {
            clickAt(m_shop->getForwardButton()->getPosition());
            ASSERT_TRUE(runUntil([&] { return !m_shop->isScrolling(); }, 40));
        }
        ASSERT_TRUE(button.isVisible());
        ASSERT_TRUE(m_shop->isInListArea(button.getPosition()));
    }
    void buy(cShopButton& button)
    {
        bringIntoView(button);
        clickAt(button.getPosition());
        // The click must select the button before BUY is pressed.
        ASSERT_EQ(m_shop->getSelected(), &button);
        clickAt(m_shop->getBuyButton()->getPosition());
    }
    void pressEscape()
    {
        MenuTest::pressKey(SDL_SCANCODE_ESCAPE);
        // One frame lets the shop handle the key.
        frame();
    }
    std::string gameLogText() const { return filetest::readBytes(m_folder / "common/game.log"); }

    std::unique_ptr<cShopScreen> m_shop;
};

// The frame and the pointer of a bubble, as they stand on the screen.
struct cBox {
    // Starts inverted, so the first cell sets every edge.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;

    // Strict comparisons: boxes that only touch do not overlap.
    bool overlaps(const cBox& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// Prints a box in failure messages.
std::ostream& operator<<(std::ostream& out, const cBox& b)
{
    return out << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

cBox bubbleBox(const cBubble& bubble)
{
    cBox box;
    // The union of the bubble's cells at its position; empty or inverted cells are skipped.
    for (const cRect& cell : bubble.getGeometry().cells(bubble.getPosition())) {
        if (cell.m_rightBottom.x <= cell.m_leftTop.x || cell.m_rightBottom.y <= cell.m_leftTop.y)
            continue;
        box.left = std::min(box.left, cell.m_leftTop.x);
        box.top = std::min(box.top, cell.m_leftTop.y);
        box.right = std::max(box.right, cell.m_rightBottom.x);
        box.bottom = std::max(box.bottom, cell.m_rightBottom.y);
    }
    return box;
}

cBox buttonBox(const cButton& button)
{
    const cPoint topLeft = button.getTopLeft();
    // A button's box runs from its top-left corner over its size.
    return {topLeft.x, topLeft.y, topLeft.x + button.getSize().x, topLeft.y + button.getSize().y};
}

// One object at one level: how many items and buttons it should have, what the button offers and
// what is stored after buying.
struct CatalogueCase {
    int32_t level; // 5: world 1, 30: world 2
    const char* object;
    int32_t stored; // the profile field before the visit
    int items;
    int buttons;
    int32_t offered; // the level the first button sells
    int32_t storedAfterBuying;
};

TEST_F(ShopScreenTest, TheListFollowsTheProfileAndBuyingStoresTheFieldsValue)
{
    // Fields with minusOne store the bought level less one: Flags_Shields stored 0 offers level 2
    // and stores 1 after buying. Other fields store the level itself: an oven at 2 offers 3 and
    // stores 3. An oven at 4, its highest, or at 1 has no button.
    const CatalogueCase cases[] = {
        {5, "Oven", 1, 1, 0, 0, 1},
        {5, "Oven", 2, 1, 1, 3, 3},
        {5, "Oven", 4, 1, 0, 0, 4},
        {5, "Popcorn_Station", 0, 0, 0, 0, 0},
        {5, "Refrigerator", 2, 1, 1, 3, 3},
        {5, "Flags_Shields", 0, 1, 1, 2, 1},
        {5, "Flags_Shields", 1, 1, 0, 0, 1},
        {5, "Waiter", 1, 1, 1, 2, 2},
        {30, "Pillar", 0, 1, 1, 2, 1},
        {30, "Staircase", 2, 1, 0, 0, 2},
        {30, "Ice_Cream_Station", 1, 1, 1, 2, 2},
    };
    // One profile serves every case; upgrades persist between cases, so each case sets its own
    // field first.
    startProfile(5, 10000);
    for (const CatalogueCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.object + " " + std::to_string(c.stored));
        // Each case gets fresh money and nothing spent.
        visit(c.level, 10000);
        const cShopField field = shopField(m_profile->getWorld(), c.object);
        m_profile->setUpgrade(field.field, c.stored);
        openShop();
        EXPECT_EQ(countItems(c.object), c.items);
        cShopButton* button = buttonOf(c.object);
        EXPECT_EQ(button != nullptr, c.buttons == 1);
        if (button) {
            EXPECT_EQ(button->getItem()->getLevel(), c.offered);
            buy(*button);
            EXPECT_TRUE(button->isSold());
        }
        EXPECT_EQ(m_profile->getUpgrade(field.field), c.storedAfterBuying);
    }
}

TEST_F(ShopScreenTest, EachWorldListsOnlyItsOwnPieces)
{
    startProfile(5, 100);
    openShop();
    // Level 5 is world 1, with the arch and without the tubing; level 30 is world 2, the other way
    // round.
    EXPECT_EQ(countItems("Arch"), 1);
    EXPECT_EQ(countItems("Tubing"), 0);
    EXPECT_EQ(countItems("Mermaid"), 0);
    m_shop.reset();
    m_profile->setLevel(30);
    openShop();
    EXPECT_EQ(countItems("Arch"), 0);
    EXPECT_EQ(countItems("Tubing"), 1);
    // The list's order is the catalogue's.
    std::vector<std::string_view> order;
    // An object with several buttons appears once, since only a change of object adds to the
    // order.
    for (const auto& button : m_shop->getButtons())
        if (order.empty() || order.back() != button->getItem()->getObject())
            order.push_back(button->getItem()->getObject());
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "Waiter");
    EXPECT_EQ(order[1], "Pizza");
    EXPECT_EQ(order[2], "Coffee_Station") << "an oven below level 2 is not sold";
}

TEST_F(ShopScreenTest, CashAndPageTextsFollowThePurchasesAndTheScrolls)
{
    startProfile(5, 7);
    cShopScreen& shop = openShop();
    // The sample shows the cash as it is, never padded with zeros; every key
    // of the shop's sections is read as written.
    EXPECT_EQ(shop.getCashText()->getString().str(), L"Cash: $7");
    // A read failure would be logged; none may appear.
    EXPECT_EQ(gameLogText().find("Cannot read key"), std::string::npos) << gameLogText();
    const int32_t pages = shop.getPageCount();
    ASSERT_GT(pages, 1);
    EXPECT_EQ(shop.getPageText()->getString().str(), L"Page 1 of " + std::to_wstring(pages));
    EXPECT_FALSE(shop.getBackwardButton()->isEnabled());
    EXPECT_TRUE(shop.getForwardButton()->isEnabled());

    const float firstTop = shop.getButtons()[0]->getPosition().y;
    // The wheel turns the page; the text changes once the scroll has ended.
    inputtest::pushWheel(-1);
    frame();
    // The page number changes at once, while the page text waits for the scroll's end.
    ASSERT_TRUE(shop.isScrolling());
    EXPECT_EQ(shop.getCurrentPage(), 1);
    EXPECT_EQ(shop.getPageText()->getString().str(), L"Page 1 of " + std::to_wstring(pages));
    // Finish is inactive while the list scrolls.
    EXPECT_FALSE(shop.getFinishButton()->isActive());
    ASSERT_TRUE(runUntil([&] { return !shop.isScrolling(); }, 40));
    EXPECT_EQ(shop.getPageText()->getString().str(), L"Page 2 of " + std::to_wstring(pages));
    EXPECT_TRUE(shop.getBackwardButton()->isEnabled());
    // A page turns by a whole page: the next page starts with the button
    // after the last one shown, where the first button stood. The last of
    // the page before only touches the list (its frame covers it) and takes
    // no click.
    const auto& buttons = shop.getButtons();
    ASSERT_GT(buttons.size(), 4u);
    // With four buttons a page, button 4 now stands where button 0 stood.
    EXPECT_NEAR(buttons[4]->getPosition().y, firstTop, 0.01f);
    EXPECT_TRUE(buttons[4]->isVisible());
    EXPECT_FALSE(shop.isInListArea(buttons[3]->getPosition()));
    EXPECT_FALSE(buttons[2]->isVisible());
    EXPECT_FALSE(buttons[2]->isEnabled());

    while (shop.getCurrentPage() < pages - 1) {
        clickAt(shop.getForwardButton()->getPosition());
        ASSERT_TRUE(runUntil([&] { return !shop.isScrolling(); }, 40));
    }
    EXPECT_FALSE(shop.getForwardButton()->isEnabled());
    EXPECT_TRUE(buttons.back()->isVisible()) << "the last page shows the last button";
    inputtest::pushWheel(-1);
    frame();
    // On the last page the wheel starts no scroll.
    EXPECT_FALSE(shop.isScrolling());

    // The debug cash adds 1000: 7 becomes 1007.
    shop.addDebugCash();
    EXPECT_EQ(shop.getCashText()->getString().str(), L"Cash: $1007");
}

TEST_F(ShopScreenTest, FinishAndMenuBothKeepEveryPurchasePaid)
{
    struct ExitCase {
        bool throughMenu;
        eShopResult result;
    };
    startProfile(6, 1000);
    // Finish leads to the next level, the escape panel's Menu to the menu.
    for (const ExitCase& c : {ExitCase{false, eShopResult::nextLevel}, ExitCase{true, eShopResult::menu}}) {
        SCOPED_TRACE(c.throughMenu ? "menu" : "finish");
        visit(6, 1000);
        // The fade starts full so its return to 0 on leaving can be seen.
        m_graphics->setFade(255.0f);
        // The oven at 2 is offered at 3, as the check at the end confirms.
        m_profile->setUpgrade<P::ovenLevel>(2);
        cShopScreen& shop = openShop();
        cShopButton* oven = buttonOf("Oven");
        ASSERT_NE(oven, nullptr);
        buy(*oven);
        const int32_t price = oven->getItem()->getPrice();
        EXPECT_EQ(shop.getCash(), 1000 - price);
        // The price is recorded as spent as soon as it is paid, before the shop is left.
        EXPECT_EQ(m_profile->getShopSpent(0), price);
        if (c.throughMenu) {
            clickAt(shop.getMenuButton()->getPosition());
            cShopEscPanel& panel = *shop.getEscPanel();
            // The panel's buttons answer only once its movement has ended.
            ASSERT_TRUE(runUntil([&] { return panel.getStep() == nullptr; }, 60));
            clickAt(panel.getMenuButton()->getPosition());
        } else {
            clickAt(shop.getFinishButton()->getPosition());
        }
        ASSERT_TRUE(runUntil([&] { return shop.isFinished(); }, 80));
        EXPECT_EQ(shop.getResult(), c.result);
        EXPECT_EQ(m_graphics->getFade(), 0.0f);
        m_shop.reset();
        EXPECT_EQ(m_profile->getShopSpent(0), price) << "leaving changes nothing more";
        EXPECT_EQ(m_profile->getUpgrade<P::ovenLevel>(), 3);
    }
}

TEST_F(ShopScreenTest, ASecondVisitSeesOnlyWhatIsLeftAndTheNextStep)
{
    startProfile(6, 1200);
    m_profile->setUpgrade<P::refrigeratorLevel>(1);
    // The upgrades are kept in the record of level 6, which the level reloads.
    m_profile->keepUpgrades(0);
    openShop();
    cShopButton* fridge = buttonOf("Refrigerator");
    ASSERT_NE(fridge, nullptr);
    const int32_t first = fridge->getItem()->getPrice();
    buy(*fridge);
    m_shop.reset();

    // The level reloads the upgrades of its record: the purchase is there.
    m_profile->setLevel(6);
    cShopScreen& again = openShop();
    EXPECT_EQ(again.getCash(), 1200 - first);
    fridge = buttonOf("Refrigerator");
    ASSERT_NE(fridge, nullptr);
    // The fridge was at 1 and was bought to 2, so the next offer is 3, shown as 2.
    EXPECT_EQ(fridge->getItem()->getLevel(), 3);
    EXPECT_EQ(fridge->getItem()->getShownLevel(), 2);
}

TEST_F(ShopScreenTest, ButtonsShowWhetherTheCashCoversThem)
{
    startProfile(5, 300);
    cShopScreen& shop = openShop();
    cShopButton* waiter = buttonOf("Waiter"); // 300: exactly the cash
    cShopButton* door = buttonOf("Door"); // 500
    ASSERT_NE(waiter, nullptr);
    ASSERT_NE(door, nullptr);
    // Cash equal to the price is enough.
    EXPECT_FALSE(waiter->isLowCash());
    EXPECT_EQ(waiter->getBottomText()->getTexture(0).str(), "Fonts/main_dark.png");
    EXPECT_TRUE(door->isLowCash());
    // An unaffordable choice leaves BUY off; an affordable one turns it on.
    bringIntoView(*door);
    EXPECT_EQ(door->getBottomText()->getTexture(0).str(), "Fonts/main_lowcash.png");
    clickAt(door->getPosition());
    EXPECT_EQ(shop.getSelected(), door);
    // The door at 500 can be chosen with 300 but not bought.
    EXPECT_FALSE(shop.getBuyButton()->isEnabled());
    while (shop.getCurrentPage() > 0) {
        clickAt(shop.getBackwardButton()->getPosition());
        ASSERT_TRUE(runUntil([&] { return !shop.isScrolling(); }, 40));
    }
    // Scrolling back clears the selection.
    EXPECT_EQ(shop.getSelected(), nullptr) << "a scroll drops the choice";
    clickAt(waiter->getPosition());
    EXPECT_TRUE(shop.getBuyButton()->isEnabled());
    // Clicking the chosen button again does not choose it again.
    clickAt(waiter->getPosition());
    EXPECT_EQ(shop.getSelected(), waiter);
    clickAt(shop.getBuyButton()->getPosition());
    // 300 less the waiter's 300 leaves 0, so BUY turns off.
    EXPECT_EQ(shop.getCash(), 0);
    EXPECT_FALSE(shop.getBuyButton()->isEnabled());
    EXPECT_TRUE(buttonOf("Pizza")->isLowCash()) << "every other button is told the new cash";
    EXPECT_TRUE(waiter->getSoldPicture()->isVisible());
    EXPECT_EQ(waiter->getItem()->getState(), cShopItem::stateSold);
    // A sold button cannot be chosen.
    clickAt(waiter->getPosition());
    // A click on a sold button selects nothing.
    EXPECT_EQ(shop.getSelected(), nullptr);
}

// Enter on the open panel is its default, back to the shop, as Escape is.
TEST_F(ShopScreenTest, TheEscapePanelIsOpenedAndClosedByOneEscapeEachOrClosedByEnter)
{
    startProfile(5, 100);
    m_shop = std::make_unique<cShopScreen>(m_screen.get());
    cShopScreen& shop = *m_shop;
    cShopEscPanel& panel = *shop.getEscPanel();
    pressEscape();
    // The panel stays hidden while the shop still fades in.
    EXPECT_FALSE(panel.isVisible()) << "Escape is not heard while the shop fades in";
    ASSERT_TRUE(runUntil([&] { return !shop.isFading(); }, 40));

    pressEscape();
    ASSERT_TRUE(panel.isVisible());
    // The shop is inactive while the panel is up.
    EXPECT_FALSE(shop.isActive());
    // A button pressed during the drop does nothing.
    frame();
    clickAt(panel.getContinueButton()->getPosition());
    // A click during the panel's drop makes no choice.
    EXPECT_EQ(panel.getChoice(), ePauseChoice::none);
    ASSERT_TRUE(runUntil([&] { return panel.getStep() == nullptr; }, 60));
    // Opening the panel does not pause the logic.
    EXPECT_FALSE(m_logic->isPaused());

    // Escape on the open panel continues; the shop does not open it again.
    pressEscape();
    EXPECT_EQ(panel.getChoice(), ePauseChoice::resume);
    pressEscape();
    // A second Escape while the panel leaves keeps resume.
    EXPECT_EQ(panel.getChoice(), ePauseChoice::resume);
    EXPECT_FALSE(shop.isActive()) << "taken only once the panel is out of view";
    ASSERT_TRUE(runUntil([&] { return !panel.isVisible(); }, 60));
    // One more frame after the panel is hidden gives the shop back its input.
    frame();
    EXPECT_TRUE(shop.isActive());
    EXPECT_FALSE(shop.isFinished());
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(shop.isFading());

    pressEscape();
    ASSERT_TRUE(runUntil([&] { return panel.isVisible() && panel.getStep() == nullptr; }, 60));
    // Enter twice gives resume both times and does not reopen or finish anything.
    for (int twice = 0; twice < 2; ++twice) {
        MenuTest::pressKey(SDL_SCANCODE_RETURN);
        frame();
        EXPECT_EQ(panel.getChoice(), ePauseChoice::resume);
    }
    ASSERT_TRUE(runUntil([&] { return !panel.isVisible(); }, 60));
    frame();
    EXPECT_TRUE(shop.isActive());
    EXPECT_FALSE(shop.isFinished()) << "Enter on the shop itself chooses nothing";
}

TEST_F(ShopScreenTest, AShortPageAndNoScrollSpeedStillReachEveryButton)
{
    // Zero buttons a page and no scroll speed.
    patchConfig("Config/shop.ini",
                {{"num_buttons_visible=4", "num_buttons_visible=0"}, {"speed_scroll=1.5", "speed_scroll=0"}});
    startProfile(5, 100);
    cShopScreen& shop = openShop();
    const int32_t count = static_cast<int32_t>(shop.getButtons().size());
    // With zero a page the shop shows one button a page, so there are as many pages as buttons.
    EXPECT_EQ(shop.getPageCount(), count);
    for (int32_t page = 1; page < count; ++page) {
        clickAt(shop.getForwardButton()->getPosition());
        // With speed 0 a scroll takes all that remains in one step, well within 3 frames.
        ASSERT_TRUE(runUntil([&] { return !shop.isScrolling(); }, 3));
    }
    EXPECT_EQ(shop.getCurrentPage(), count - 1);
    EXPECT_FALSE(shop.getForwardButton()->isEnabled());
}

TEST_F(ShopScreenTest, NothingForSaleShowsTheEverythingSoldBoard)
{
    startProfile(5, 100);
    // Fields run from 1 to count inclusive, each set to its highest value.
    for (int field = 1; field <= cUpgradeInfo::count; ++field)
        m_profile->setUpgrade(field, cUpgradeInfo::get(field).maxValue);
    cShopScreen& shop = openShop();
    EXPECT_TRUE(shop.getButtons().empty());
    EXPECT_FALSE(shop.getItems().empty()) << "the preview still shows the restaurant";
    EXPECT_TRUE(shop.getEverythingSold()->isVisible());
    EXPECT_EQ(shop.getPageCount(), 0);
    // No pages, so neither page button nor BUY is enabled, but Finish still leaves.
    EXPECT_FALSE(shop.getForwardButton()->isEnabled());
    EXPECT_FALSE(shop.getBackwardButton()->isEnabled());
    EXPECT_FALSE(shop.getBuyButton()->isEnabled());
    clickAt(shop.getFinishButton()->getPosition());
    EXPECT_TRUE(runUntil([&] { return shop.isFinished(); }, 40));
}

TEST_F(ShopScreenTest, UnpricedStepsAndMissingPicturesNeverBreakTheShop)
{
    // Removes the waiter's price for level 2 and keeps its name.
    patchConfig("Config/shop_objects_1.ini",
                {{"cost_upgrade_2=300\nname_upgrade_2=\"Quicker waiter\"", "name_upgrade_2=\"Quicker waiter\""}});
    startProfile(5, 100);
    std::unique_ptr<cLogManager> logs;
    if (!getLogManager())
        logs = std::make_unique<cLogManager>();
    std::filesystem::remove(data("Shop/Preview/1/Pizza/upg_2.dds"));
    std::filesystem::remove(data("Shop/Icons/1/Pizza/upg_2.dds"));
    // Files are removed and dropped from the resource cache, so the shop cannot find them
    // anywhere.
    m_resources->unloadByName("Shop/Preview/1/Pizza/upg_2.dds");
    m_resources->unloadByName("Shop/Icons/1/Pizza/upg_2.dds");
    openShop();
    EXPECT_EQ(buttonOf("Waiter"), nullptr) << "a step without a price is never free";
    // The waiter's item stays in the preview, only its button is gone.
    EXPECT_EQ(countItems("Waiter"), 1);
    cShopButton* pizza = buttonOf("Pizza");
    ASSERT_NE(pizza, nullptr);
    moveTo(static_cast<int>(pizza->getPosition().x), static_cast<int>(pizza->getPosition().y));
    frames(3);
    // Hovering a button whose pictures are missing still reaches the hovered state.
    EXPECT_EQ(pizza->getItem()->getState(), cShopItem::stateHovered);
    const std::string log = gameLogText();
    EXPECT_NE(log.find("Waiter has no usable \"cost_upgrade_2\""), std::string::npos) << log;
    EXPECT_NE(log.find("Shop picture Shop/Preview/1/Pizza/upg_2.dds is missing"), std::string::npos) << log;
    EXPECT_NE(log.find("Shop picture Shop/Icons/1/Pizza/upg_2.dds is missing"), std::string::npos) << log;
}

TEST_F(ShopScreenTest, TheFirstVisitsHintGoesWithTheFirstPageTurn)
{
    // The hint appears only at hintLevel.
    startProfile(cShopScreen::hintLevel, 100);
    cShopScreen& shop = openShop();
    ASSERT_NE(shop.getShopHint(), nullptr);
    ASSERT_TRUE(runUntil([&] { return shop.getShopHint()->isVisible(); }, 40));
    frames(30);
    // The hint points at the page button and leaves the cash in view.
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "shop_first_visit_hint"));
    clickAt(shop.getForwardButton()->getPosition());
    // The first page turn hides it.
    EXPECT_TRUE(runUntil([&] { return !shop.getShopHint()->isVisible(); }, 40));
    m_shop.reset();
    m_profile->setLevel(cShopScreen::hintLevel + 1);
    EXPECT_EQ(openShop().getShopHint(), nullptr);
    m_shop.reset();
    // Level 26 starts world 2, so this is the same place in world 2, where the hint is not shown
    // either.
    m_profile->setLevel(26 + cShopScreen::hintLevel - 1);
    EXPECT_EQ(openShop().getShopHint(), nullptr);
}

// The game loads the shop's group alone (with the fonts) before it opens the
// shop: every picture the shop shows in any of its states must be in it.
TEST_F(ShopScreenTest, EveryPictureTheShopShowsIsInTheShopsGroup)
{
    startProfile(6, 1000);
    m_profile->setUpgrade<P::ovenLevel>(2);
    cShopScreen& shop = openShop();
    cAssetRegistry registry;
    cAssetList list;
    registry.collectShop(m_profile->getWorld(), list);
    // Paths are compared in lower case, so case differences do not count.
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    std::set<std::string> listed;
    for (const cAssetEntry& entry : list)
        listed.insert(lower(entry.path.str()));
    const auto expectListed = [&](const char* when) {
        SCOPED_TRACE(when);
        forEachWidget(&shop, [&](cWidget* widget) {
            const auto* drawable = dynamic_cast<cSprite*>(widget);
            if (!drawable)
                return;
            // Both texture layers of every sprite are checked, except empty names and fonts, which
            // are loaded with the group.
            for (uint32_t layer : {0u, 1u}) {
                const std::string name = drawable->getTexture(layer).str();
                if (!name.empty() && name.rfind("Fonts/", 0) != 0) {
                    EXPECT_EQ(listed.count(lower(name)), 1u) << name;
                }
            }
        });
    };
    // Each state is checked: at rest, hovered, sold and with the escape panel open.
    expectListed("normal");
    cShopButton* oven = buttonOf("Oven");
    ASSERT_NE(oven, nullptr);
    bringIntoView(*oven);
    moveTo(static_cast<int>(oven->getPosition().x), static_cast<int>(oven->getPosition().y));
    frames(20);
    expectListed("hovered");
    buy(*oven);
    expectListed("sold");
    clickAt(shop.getMenuButton()->getPosition());
    ASSERT_TRUE(runUntil([&] { return shop.getEscPanel()->getStep() == nullptr; }, 60));
    expectListed("escape panel");
}

// The shop at level 6 with 600 to spend: the waiter hovered (its hint out),
// the oven sold, the cake station too dear.
TEST_F(ShopScreenTest, LooksOfAHoveredASoldAndAnUnaffordableItem)
{
    startProfile(6, 600);
    m_profile->setUpgrade<P::ovenLevel>(2);
    cShopScreen& shop = openShop();
    cShopButton* oven = buttonOf("Oven");
    ASSERT_NE(oven, nullptr);
    buy(*oven);
    // 600 less 100 left shows that the oven cost 500.
    ASSERT_EQ(shop.getCash(), 100);
    cShopButton* waiter = buttonOf("Waiter");
    ASSERT_TRUE(waiter->isVisible());
    moveTo(static_cast<int>(waiter->getPosition().x), static_cast<int>(waiter->getPosition().y));
    // The blink of the upgraded look rests a moment at its brightest.
    ASSERT_TRUE(runUntil(
        [&] { return shop.getItemHint()->getCurrentAlpha() >= 255.0f && waiter->getItem()->getBlinkAlpha() >= 255.0f; },
        60));
    // 100 is too little for the coffee station.
    EXPECT_TRUE(buttonOf("Coffee_Station")->isLowCash());
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "shop_hovered_sold_lowcash"));
}

// Under the sea the counters item, hovered: its preview shows the counters
// it changes, and its hint says so.
TEST_F(ShopScreenTest, TheSecondWorldsCountersShowWhatTheyChange)
{
    // Level 27 is in world 2.
    startProfile(27, 2000);
    cShopScreen& shop = openShop();
    cShopButton* counters = buttonOf("Tables");
    ASSERT_NE(counters, nullptr);
    bringIntoView(*counters);
    moveTo(static_cast<int>(counters->getPosition().x), static_cast<int>(counters->getPosition().y));
    ASSERT_TRUE(runUntil([&] { return shop.getItemHint()->getCurrentAlpha() >= 255.0f; }, 60));
    EXPECT_TRUE(uitest::matchesGolden(shoot(), "shop_world_2_counters"));
}

// An item's hint is read at once: whole within a third of a second of the
// pointer coming onto its button, and the next item's as soon after moving on.
TEST_F(ShopScreenTest, AnItemsHintIsWholeWithinAThirdOfASecond)
{
    startProfile(6, 600);
    cShopScreen& shop = openShop();
    cHintCloud& hint = *shop.getItemHint();
    std::wstring previous;
    // Going back to the waiter checks that the hint changes back, not only forward.
    for (const char* object : {"Waiter", "Pizza", "Waiter"}) {
        SCOPED_TRACE(object);
        cShopButton* button = buttonOf(object);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        moveTo(static_cast<int>(button->getPosition().x), static_cast<int>(button->getPosition().y));
        // Seven frames after the pointer arrives the hint must be fully opaque.
        frames(7);
        EXPECT_TRUE(hint.isVisible());
        EXPECT_GE(hint.getCurrentAlpha(), 255.0f);
        const std::wstring text = hint.getText()->getString().str();
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text, previous) << "still the hint of the item before";
        previous = text;
    }
}

// On the first visit the hint about the pages stands until the first page
// turn; the hint of each item of that page, shown while its button is
// hovered, must stay whole beside it, and neither may lie over a button.
TEST_F(ShopScreenTest, TheFirstVisitsHintLeavesEveryItemsHintAndEveryButtonClear)
{
    startProfile(cShopScreen::hintLevel, 100);
    cShopScreen& shop = openShop();
    // Waits until the page hint has stopped moving before its box is taken.
    ASSERT_TRUE(runUntil([&] { return shop.getShopHint()->isVisible() && !shop.getShopHint()->isRunning(); }, 60));
    const cBox pageHint = bubbleBox(*shop.getShopHint());
    for (cTextButton* button : {shop.getBuyButton(), shop.getMenuButton(), shop.getFinishButton(),
                                shop.getForwardButton(), shop.getBackwardButton()})
        EXPECT_FALSE(pageHint.overlaps(buttonBox(*button))) << pageHint << " over " << buttonBox(*button);
    int hinted = 0;
    for (const auto& button : shop.getButtons()) {
        // Only buttons inside the list area, that is those of the first page, are hovered.
        if (!button->isVisible() || !shop.isInListArea(button->getPosition()))
            continue;
        SCOPED_TRACE(button->getItem()->getObject());
        EXPECT_FALSE(pageHint.overlaps(buttonBox(*button))) << pageHint << " over " << buttonBox(*button);
        moveTo(static_cast<int>(button->getPosition().x), static_cast<int>(button->getPosition().y));
        ASSERT_TRUE(runUntil([&] { return shop.getItemHint()->isVisible() && !shop.getItemHint()->isRunning(); }, 60));
        const cBox itemHint = bubbleBox(*shop.getItemHint());
        EXPECT_FALSE(pageHint.overlaps(itemHint)) << "the page hint " << pageHint << " over the item's " << itemHint;
        ++hinted;
        // The pointer moves off the buttons so the item hint hides before the next one.
        moveTo(2, 598);
        ASSERT_TRUE(runUntil([&] { return !shop.getItemHint()->isVisible(); }, 60));
    }
    // Four buttons make a whole page.
    EXPECT_EQ(hinted, 4) << "a whole page of items";
}

// Every title of every step of both worlds, laid out in the small font on a
// button, stands between the icon's frame and the button's right border.
TEST_F(ShopScreenTest, EveryNameFitsBetweenTheIconAndTheButtonsEdge)
{
    constexpr float air = 3.0f;
    int checked = 0;
    startProfile(5, 100);
    for (int32_t level : {5, 30}) {
        visit(level, 100);
        cShopScreen& shop = openShop();
        // Levels above 25 are world 2.
        const int32_t world = level > 25 ? 2 : 1;
        const cIniReader* objects = m_resources->getIniFile(shopObjectsFile(world));
        ASSERT_NE(objects, nullptr);
        cShopButton& button = *shop.getButtons().front();
        const cBox area = buttonBox(button);
        const cPicture& icon = *button.getIcon();
        // The icon is centered on its position, so its right edge is the position plus half its
        // width.
        const float iconRight = icon.getPosition().x + icon.getSize().x / 2.0f;
        ASSERT_GT(icon.getSize().x, 0.0f);
        for (std::string_view object : shopObjects(world)) {
            std::string name(object);
            // Section names in the objects file are the object names in upper case.
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
            const cConfigSection section(*objects, cNarrowString(name).toWide());
            // Steps 2 to 4 are read; one without a step in the file is skipped.
            for (int32_t next = 2; next <= 4; ++next) {
                const std::optional<cShopStep> step = readShopStep(section, next, object);
                if (!step)
                    continue;
                SCOPED_TRACE(step->title.toNarrow().str());
                button.setTopText(step->title);
                cText& name = *button.getTopText();
                // The title is centered on its position, so half its drawn width, width times
                // scale, lies each side.
                const float half = name.getWidth() * name.getScale().x / 2.0f;
                EXPECT_GE(name.getPosition().x - half, iconRight + air);
                // The button's picture has a border of 3 pixels.
                EXPECT_LE(name.getPosition().x + half, area.right - 3.0f - air);
                ++checked;
            }
        }
        m_shop.reset();
    }
    // More than 40 titles must have been checked across both worlds.
    EXPECT_GT(checked, 40);
}

} // namespace
