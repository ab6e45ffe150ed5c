/*
 * Exercises cItem and cThinkCloud against small item and cloud configurations written in SetUp.
 * The tests cover the picture chosen for each item kind and holder, the rejection of kind codes
 * outside the tables, the hand and holder offsets, the kind names, and the cloud's grow-then-fade
 * timing. SetUp also fixes a profile with refrigerator level 0 and coffee station level 3, and
 * levels using graphics set 2; the expected texture paths are checked against these settings. A
 * second namespace block overwrites the configurations to check animations declared with zero
 * frames.
 */
#include "restaurant/level/levelFixture.h"

#include "restaurant/level/cThinkCloud.h"
#include "restaurant/objects/cItem.h"

using namespace leveltest;

namespace {

// Money has four frames and raw pizza three. Coffee carries both hand offsets and a cloud offset,
// and the cup carries only a cloud offset.
const char* const itemsIni = R"([MONEY]
anim_frame_count=4
anim_length=0.4
anim_looped=0
[ROW_PIZZA]
anim_frame_count=3
anim_length=1
anim_looped=0
waiter_right_hand_offset=1,1
[COFFEE]
waiter_right_hand_offset=10,-20
waiter_left_hand_offset=-10,-20
cloud_offset=2,3
[CUP]
cloud_offset=4,5
)";

// CLOUD_1's table_offset moves the cloud 100 units up from the position it is given.
// CLOUD_COMMON's cloud_offset places the second order 40 units to the right.
const char* const cloudIni = R"([CLOUD_COMMON]
cloud_offset=40,0
anim_frame_count=6
anim_length=0.6
anim_looped=0
[CLOUD_1]
table_offset=0,-100
anim_frame_count=6
anim_length=0.6
anim_looped=0
)";

class ItemTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        writeConfig("Config/o_items.ini", itemsIni);
        writeConfig("Config/o_cloud.ini", cloudIni);
        writeLevels({"<num_graphics_set>2</num_graphics_set>"});
        cPlayerProfile& profile = startProfile(1);
        profile.setUpgrade(cPlayerProfile::refrigeratorLevel, 0);
        profile.setUpgrade(cPlayerProfile::coffeeStationLevel, 3);
    }
};

TEST_F(ItemTest, KindPicksThePicture)
{
    cItem item(eObjectKind::orderTable, 0, 1, nullptr, false);
    // An item that has been given no kind yet starts hidden.
    EXPECT_FALSE(item.isVisible());
    item.setItemKind(eItemKind::drink);
    EXPECT_EQ(item.getMainTexture().str(), "Game/Worlds/Common/Items/drink01.dds") << "level 0 shows the first drink";
    EXPECT_TRUE(item.isVisible());
    item.setItemKind(eItemKind::coffee);
    EXPECT_EQ(item.getMainTexture().str(), "Game/Worlds/Common/Items/coffee02.dds");
    item.setItemKind(eItemKind::pizza2);
    EXPECT_EQ(item.getMainTexture().str(), "Game/Worlds/2/Items/pizza02.dds");
    item.setItemKind(eItemKind::none);
    EXPECT_FALSE(item.isVisible()) << "nothing has no picture";
    EXPECT_EQ(item.getItemKind(), eItemKind::none);
    item.setItemKind(eItemKind::moneyGold);
    EXPECT_EQ(item.getLayerFrameCount(0), 4u);
    item.setItemKind(eItemKind::rawPizza1);
    // Frame 3 is the last of ROW_PIZZA's three frames, so a raw pizza rests on its final frame.
    EXPECT_EQ(item.getLayerFrame(0), 3u) << "a raw pizza lies finished";
}

// A damaged level can name any number; none reads past the picture and offset tables.
TEST_F(ItemTest, AKindPastThePictureTablesShowsNothing)
{
    // The codes run from just past the tables out to both int32 extremes.
    for (const int32_t code : {32, 33, 255, -1, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(code);
        for (const eObjectKind holder : {eObjectKind::orderTable, eObjectKind::waiter, eObjectKind::thinkCloud}) {
            cItem item(holder, 0, 1, nullptr, holder == eObjectKind::thinkCloud);
            // Starting from a visible coffee shows that a bad code clears the kind instead of
            // being ignored.
            item.setItemKind(eItemKind::coffee);
            item.setItemKind(static_cast<eItemKind>(code));
            EXPECT_EQ(item.getItemKind(), eItemKind::none);
            EXPECT_FALSE(item.isVisible());
        }
    }
}

TEST_F(ItemTest, OffsetsByHolderAndHand)
{
    cItem right(eObjectKind::waiter, 0, 0, nullptr, false);
    cItem left(eObjectKind::waiter, 0, 1, nullptr, false);
    cItem table(eObjectKind::orderTable, 0, 1, nullptr, false);
    for (cItem* item : {&right, &left, &table}) {
        item->setItemKind(eItemKind::coffee);
        item->setPosition({100, 100});
    }
    // Worked numbers: the right hand adds coffee's offset of +10, giving 110, and the left hand
    // adds -10, giving 90. An order table applies no hand offset, so it stays at 100.
    EXPECT_FLOAT_EQ(right.getPosition().x, 110.0f);
    EXPECT_FLOAT_EQ(left.getPosition().x, 90.0f);
    EXPECT_FLOAT_EQ(table.getPosition().x, 100.0f);
    // Placing it again where it was given does not move it further.
    right.setPosition(right.getBasePosition());
    EXPECT_FLOAT_EQ(right.getPosition().x, 110.0f);
}

TEST_F(ItemTest, CloudSetShowsMenuSignAndNoMoney)
{
    // In a cloud, the menu kind shows nothing.dds, money is hidden, and dishes come from the
    // Cloud_items folder.
    cItem item(eObjectKind::thinkCloud, 0, 1, nullptr, true);
    item.setItemKind(eItemKind::menu);
    EXPECT_EQ(item.getMainTexture().str(), "Game/Worlds/Common/Items/nothing.dds");
    item.setItemKind(eItemKind::moneySilver);
    EXPECT_FALSE(item.isVisible());
    item.setItemKind(eItemKind::cake);
    EXPECT_EQ(item.getMainTexture().str(), "Game/Worlds/Common/Cloud_items/cake01.dds");
}

TEST_F(ItemTest, KindNames)
{
    // Money and none have no name. The raw pizza's name keeps the "row" spelling used by the
    // config section.
    const std::pair<eItemKind, const wchar_t*> cases[] = {
        {eItemKind::coffee, L"coffee"},
        {eItemKind::iceCream2, L"ice_cream_2"},
        {eItemKind::rawPizza1, L"row_pizza_1"},
        {eItemKind::readyPizza2, L"ready_pizza_2"},
        {eItemKind::pizza3, L"pizza_3"},
        {eItemKind::moneyGold, L""},
        {eItemKind::none, L""},
    };
    for (const auto& [kind, name] : cases)
        EXPECT_EQ(cItem::kindName(kind).str(), name) << static_cast<int32_t>(kind);
}

TEST_F(ItemTest, CloudGrowsThenFadesTheItemIn)
{
    // Each update advances 0.05 s.
    m_timer.step = 0.05f;
    cThinkCloud cloud(nullptr, 1);
    cloud.setPosition({200, 300});
    // Worked example: CLOUD_1's table_offset of (0, -100) takes y 300 to 200.
    EXPECT_FLOAT_EQ(cloud.getPosition().y, 200.0f);
    cloud.showFirstOrder(eItemKind::coffee);
    EXPECT_TRUE(cloud.isVisible());
    // 200 plus coffee's cloud_offset of 2 gives 202.
    EXPECT_FLOAT_EQ(cloud.getFirstItem()->getPosition().x, 202.0f);
    int frames = 0;
    while (cloud.getFirstState() != 0 && frames < 100) {
        cloud.update();
        ++frames;
    }
    // Past frame 4 of 6 (0.4 s), then 255 / 1500 s of fading.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 14);
    EXPECT_EQ(cloud.getFirstItem()->getVertexAlpha(0), 255);

    cloud.showSecondOrder(eItemKind::iceCup);
    EXPECT_EQ(cloud.getSecondItem()->getItemKind(), eItemKind::iceCup);
    // Worked example: 200 plus CLOUD_COMMON's 40 plus the CUP section's cloud_offset of 4, which
    // iceCup reads.
    EXPECT_FLOAT_EQ(cloud.getSecondItem()->getPosition().x, 200.0f + 40.0f + 4.0f)
        << "the second item takes its own offset";
    EXPECT_FLOAT_EQ(cloud.getFirstItem()->getPosition().x, 202.0f);
    EXPECT_TRUE(cloud.isSecondOrderShown());
    for (int i = 0; i < 40; ++i)
        cloud.update();
    EXPECT_EQ(cloud.getSecondState(), 0);

    // Ordering nothing as the first item hides the whole cloud within the loop's 40 updates.
    cloud.showFirstOrder(eItemKind::none);
    for (int i = 0; i < 40 && cloud.isVisible(); ++i)
        cloud.update();
    EXPECT_FALSE(cloud.isVisible());
    EXPECT_EQ(cloud.getFirstItem()->getItemKind(), eItemKind::none);
}

TEST_F(ItemTest, HidingAHiddenCloudEndsIdle)
{
    cThinkCloud cloud(nullptr, 1);
    cloud.showFirstOrder(eItemKind::none);
    cloud.update();
    // Hiding a cloud that was never shown leaves its state at 0 and the cloud invisible after one
    // update.
    EXPECT_EQ(cloud.getFirstState(), 0);
    EXPECT_FALSE(cloud.isVisible());
}

TEST_F(ItemTest, MoneyInTheCloudStaysInvisibleWhileTheBubbleGrows)
{
    cThinkCloud cloud(nullptr, 1);
    cloud.showFirstOrder(eItemKind::moneyGold);
    cloud.update();
    EXPECT_TRUE(cloud.isVisible());
    // Money is never shown inside a cloud, yet the bubble's own layer animation still advances.
    EXPECT_FALSE(cloud.getFirstItem()->isVisible());
    EXPECT_GT(cloud.getLayerTime(0), 0.0f);
}

} // namespace

namespace {

TEST_F(ItemTest, AnimationsWithoutFramesShowAStillPicture)
{
    // These configurations replace the ones from SetUp: zero frame counts, and a negative length
    // for raw pizza.
    writeConfig("Config/o_items.ini", "[MONEY]\nanim_frame_count=0\nanim_length=1\n[ROW_PIZZA]\nanim_frame_count=0\n"
                                      "anim_length=-2\n");
    writeConfig("Config/o_cloud.ini", "[CLOUD_1]\nanim_frame_count=0\nanim_length=0.5\n");
    cItem item(eObjectKind::pizzaTable, 0, 1, nullptr, false);
    EXPECT_NO_THROW(item.setItemKind(eItemKind::rawPizza2));
    EXPECT_NO_THROW(item.setItemKind(eItemKind::moneyGold));
    // A section declaring zero frames is reported as having one frame.
    EXPECT_EQ(item.getLayerFrameCount(0), 1u);
    // Building a cloud whose section declares zero frames must not throw.
    EXPECT_NO_THROW(cThinkCloud(nullptr, 1));
}

} // namespace
