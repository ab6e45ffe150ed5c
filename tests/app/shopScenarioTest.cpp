// The shop in the whole game: a player who has just won level 5 of world 1
// buys a station upgrade, plays on, and finds it in the next level and in the
// save file.
#include "engine/base/textHelpers.h"
#include "engine/graphics/cGraphics.h"
#include "game/cPlayerProfile.h"
#include "game/cSaveFile.h"
#include "game/forEachWidget.h"
#include "gameScenario.h"
#include "platform/clock/clock.h"
#include "screens/cShopButton.h"
#include "screens/cShopItem.h"
#include "screens/cShopScreen.h"
#include "ui/cTextButton.h"

#include <algorithm>

namespace {

using scenario::GameScenario;
using P = cPlayerProfile;

// One player at level 6 of world 1 with 1200 to spend, upgrades at their
// first levels.
std::string savedAfterLevel5()
{
    return scenario::savedAtLevel(6, 1200);
}

// Every picture of the game's scene objects that names that file.
bool showsTexture(cGame& game, const std::string& part)
{
    bool found = false;
    forEachWidget(&game, [&](cWidget* widget) {
        if (const auto* drawable = dynamic_cast<cSprite*>(widget))
            if (widget->isVisible() && toLowerAscii(drawable->getTexture(0)).str().find(part) != std::string::npos)
                found = true;
    });
    return found;
}

TEST_F(GameScenario, AnUpgradeBoughtInTheShopIsInTheNextLevelAndTheSaveFile)
{
    placeQuickSettings();
    placeSave(savedAfterLevel5());
    ASSERT_TRUE(start());
    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateMainMenu && m_game->getMainMenu(); }, 600));
    ASSERT_EQ(getPlayerProfile()->getLevel(), 6);
    ASSERT_EQ(getPlayerProfile()->getUpgrade<P::coffeeStationLevel>(), 1);
    // What PLAY leads to from level 5 of world 1 on.
    cShopScreen* entered = enterShop();
    ASSERT_NE(entered, nullptr);
    cShopScreen& shop = *entered;
    EXPECT_EQ(shop.getCash(), 1200);
    cShopButton* coffee = nullptr;
    for (const auto& button : shop.getButtons())
        if (button->getItem()->getObject() == "Coffee_Station")
            coffee = button.get();
    ASSERT_NE(coffee, nullptr);
    ASSERT_TRUE(coffee->isVisible());
    const int32_t price = coffee->getItem()->getPrice();
    clickAt(coffee->getPosition().x, coffee->getPosition().y);
    clickAt(shop.getBuyButton()->getPosition().x, shop.getBuyButton()->getPosition().y);
    ASSERT_TRUE(coffee->isSold());
    EXPECT_EQ(shop.getCash(), 1200 - price);
    clickAt(shop.getFinishButton()->getPosition().x, shop.getFinishButton()->getPosition().y);

    ASSERT_TRUE(runUntil([&] { return m_game->getState() == cGame::stateLevel && m_game->getGameplayState(); }, 600));
    frame(60);
    EXPECT_TRUE(showsTexture(*m_game, "coffee_station/stand02.dds"));
    EXPECT_FALSE(showsTexture(*m_game, "coffee_station/stand01.dds"));

    stop();
    cSaveContents saved;
    ASSERT_EQ(cSaveFile::decode(saveBytes(), saved), cSaveFile::Check::valid);
    ASSERT_EQ(saved.players.size(), 1u);
    const cLevelRecord& record = *saved.players[0].level(6);
    EXPECT_EQ(record.values[cLevelRecord::shopSpent], price);
    EXPECT_EQ(record.values[cLevelRecord::firstUpgrade + P::coffeeStationLevel - 1], 2);
}

// The level's load after the shop's Play, on a clock that moves a fixed step at every reading
// and now and then a long one (a slow file): the load's steps only draw, so the frame it runs in
// is its only logic tick (no tick inside it); a step is drawn only when 25 ms have passed since
// the last began, not after every file after a slow one, nor as a wait that shows the bar as it
// stood.
TEST_F(GameScenario, TheLevelsLoadFromTheShopDrawsItsStepsEveryTwentyFiveMillisecondsInsideOneTick)
{
    placeQuickSettings();
    placeSave(scenario::savedAtLevel(30, 120));
    ASSERT_TRUE(start());
    ASSERT_TRUE(runUntil([&] { return m_game->getMainMenu() != nullptr; }, 600));
    m_game->setState(cGame::stateShop);
    ASSERT_TRUE(runUntil(
        [&] {
            auto* screen = dynamic_cast<cShopScreen*>(m_game->getShopScreen());
            return screen && !screen->isFading();
        },
        600));
    cShopScreen& shop = dynamic_cast<cShopScreen&>(*m_game->getShopScreen());
    moveTo(shop.getFinishButton()->getPosition().x, shop.getFinishButton()->getPosition().y);
    uint32_t readings = 0;
    platform::setMillisecondSource([&] {
        m_nowMs += ++readings % 100 == 0 ? 30.0 : 0.25;
        return static_cast<uint32_t>(m_nowMs);
    });
    // The frames until the level's state is there: the load runs inside one of them, the one
    // that draws the most.
    int ticks = 0, mostTicks = 0;
    uint64_t drawn = 0;
    double loadingMs = 0;
    click();
    for (int i = 0; i < 600 && !(m_game->getState() == cGame::stateLevel && m_game->getGameplayState()); ++i) {
        const int ticksBefore = tickCount();
        const uint64_t drawnBefore = getGraphics()->getFramesDrawn();
        const double before = m_nowMs;
        frame();
        mostTicks = std::max(mostTicks, tickCount() - ticksBefore);
        if (getGraphics()->getFramesDrawn() - drawnBefore > drawn) {
            ticks = tickCount() - ticksBefore;
            drawn = getGraphics()->getFramesDrawn() - drawnBefore;
            loadingMs = m_nowMs - before - m_frameMs;
        }
    }
    platform::setMillisecondSource([this] { return static_cast<uint32_t>(m_nowMs); });
    ASSERT_EQ(m_game->getState(), cGame::stateLevel);
    EXPECT_EQ(mostTicks, 1) << "a logic tick inside a frame: the load's steps ran the game's update";
    EXPECT_EQ(ticks, 1);
    EXPECT_GE(drawn, 3u) << "the load's steps, the frame's own picture with them";
    // The frame's own picture, the opening step and the last besides those 25 ms apart.
    EXPECT_LE(drawn, static_cast<uint64_t>(loadingMs / 25.0) + 3) << loadingMs << " ms of loading";
}

} // namespace
