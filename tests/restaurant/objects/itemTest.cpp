#include "restaurant/level/levelFixture.h"

#include "restaurant/level/cThinkCloud.h"
#include "restaurant/objects/cItem.h"

using namespace leveltest;

namespace {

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
    cItem item(kindOrderTable, 0, 1, nullptr, false);
    EXPECT_FALSE(item.isVisible());
    item.onEvent(itemDrink);
    EXPECT_EQ(item.getMainTexture().str(), "Game/Worlds/Common/Items/drink01.dds") << "level 0 shows the first drink";
    EXPECT_TRUE(item.isVisible());
    item.onEvent(itemCoffee);
    EXPECT_EQ(item.getMainTexture().str(), "Game/Worlds/Common/Items/coffee02.dds");
    item.onEvent(itemPizza2);
    EXPECT_EQ(item.getMainTexture().str(), "Game/Worlds/2/Items/pizza02.dds");
    item.onEvent(3);
    EXPECT_FALSE(item.isVisible()) << "an ordered code has no picture";
    EXPECT_EQ(item.getLastEvent(), 3);
    item.onEvent(40);
    EXPECT_EQ(item.getLastEvent(), 0);
    item.onEvent(itemMoneyGold);
    EXPECT_EQ(item.getAnimFrameCount(), 4u);
    item.onEvent(itemRawPizza1);
    EXPECT_EQ(item.getAnimFrame(), 3u) << "a raw pizza lies finished";
}

TEST_F(ItemTest, OffsetsByHolderAndHand)
{
    cItem right(kindWaiter, 0, 0, nullptr, false);
    cItem left(kindWaiter, 0, 1, nullptr, false);
    cItem table(kindOrderTable, 0, 1, nullptr, false);
    for (cItem* item : {&right, &left, &table}) {
        item->onEvent(itemCoffee);
        item->setPosition({100, 100});
    }
    EXPECT_FLOAT_EQ(right.getPosition().x, 110.0f);
    EXPECT_FLOAT_EQ(left.getPosition().x, 90.0f);
    EXPECT_FLOAT_EQ(table.getPosition().x, 100.0f);
    // Placing it again where it was given does not move it further.
    right.setPosition(right.getBasePosition());
    EXPECT_FLOAT_EQ(right.getPosition().x, 110.0f);
}

TEST_F(ItemTest, CloudSetShowsMenuSignAndNoMoney)
{
    cItem item(kindThinkCloud, 0, 1, nullptr, true);
    item.onEvent(itemMenu);
    EXPECT_EQ(item.getMainTexture().str(), "Game/Worlds/Common/Items/nothing.dds");
    item.onEvent(itemMoneySilver);
    EXPECT_FALSE(item.isVisible());
    item.onEvent(itemCake);
    EXPECT_EQ(item.getMainTexture().str(), "Game/Worlds/Common/Cloud_items/cake01.dds");
}

TEST_F(ItemTest, KindNames)
{
    const std::pair<int32_t, const wchar_t*> cases[] = {
        {2, L"coffee"},
        {3, L"coffee"},
        {15, L"ice_cream_2"},
        {16, L"row_pizza_1"},
        {21, L"ready_pizza_2"},
        {27, L"pizza_3"},
        {28, L""},
        {1, L""},
        {-1, L""},
    };
    for (const auto& [kind, name] : cases)
        EXPECT_EQ(cItem::kindName(kind).str(), name) << kind;
}

TEST_F(ItemTest, CloudGrowsThenFadesTheItemIn)
{
    m_timer.step = 0.05f;
    cThinkCloud cloud(nullptr, 1);
    cloud.setPosition({200, 300});
    EXPECT_FLOAT_EQ(cloud.getPosition().y, 200.0f);
    cloud.showFirstOrder(itemCoffee);
    EXPECT_TRUE(cloud.isVisible());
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

    cloud.showSecondOrder(itemIceCup);
    EXPECT_EQ(cloud.getSecondItem()->getLastEvent(), itemIceCup);
    EXPECT_FLOAT_EQ(cloud.getSecondItem()->getPosition().x, 200.0f + 40.0f + 4.0f)
        << "the second item takes its own offset";
    EXPECT_FLOAT_EQ(cloud.getFirstItem()->getPosition().x, 202.0f);
    EXPECT_TRUE(cloud.isSecondOrderShown());
    for (int i = 0; i < 40; ++i)
        cloud.update();
    EXPECT_EQ(cloud.getSecondState(), 0);

    cloud.showFirstOrder(0);
    for (int i = 0; i < 40 && cloud.isVisible(); ++i)
        cloud.update();
    EXPECT_FALSE(cloud.isVisible());
    EXPECT_EQ(cloud.getFirstItem()->getLastEvent(), 0);
}

TEST_F(ItemTest, HidingAHiddenCloudEndsIdle)
{
    cThinkCloud cloud(nullptr, 1);
    cloud.showFirstOrder(0);
    cloud.update();
    EXPECT_EQ(cloud.getFirstState(), 0);
    EXPECT_FALSE(cloud.isVisible());
}

TEST_F(ItemTest, MoneyInTheCloudStaysInvisibleWhileTheBubbleGrows)
{
    cThinkCloud cloud(nullptr, 1);
    cloud.showFirstOrder(itemMoneyGold);
    cloud.update();
    EXPECT_TRUE(cloud.isVisible());
    EXPECT_FALSE(cloud.getFirstItem()->isVisible());
    EXPECT_GT(cloud.getAnimTime(), 0.0f);
}

} // namespace

namespace {

TEST_F(ItemTest, AnimationsWithoutFramesShowAStillPicture)
{
    writeConfig("Config/o_items.ini", "[MONEY]\nanim_frame_count=0\nanim_length=1\n[ROW_PIZZA]\nanim_frame_count=0\n"
                                      "anim_length=-2\n");
    writeConfig("Config/o_cloud.ini", "[CLOUD_1]\nanim_frame_count=0\nanim_length=0.5\n");
    cItem item(kindPizzaTable, 0, 1, nullptr, false);
    EXPECT_NO_THROW(item.onEvent(itemRawPizza2));
    EXPECT_NO_THROW(item.onEvent(itemMoneyGold));
    EXPECT_EQ(item.getAnimFrameCount(), 1u);
    EXPECT_NO_THROW(cThinkCloud(nullptr, 1));
}

} // namespace
