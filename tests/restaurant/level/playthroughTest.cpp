// Levels of the sample data played to their end with the whole restaurant:
// the first tutorial by its steps, the other tutorials and a level of each
// world by a player who serves whatever is ordered, one where the player does
// nothing, one customer from the door to the money and one never served.
#include "dayFixture.h"

#include "game/cObjectRegistry.h"
#include "restaurant/characters/cCustomer.h"
#include "restaurant/effects/cFxActionText.h"
#include "restaurant/effects/cFxFlyScore.h"
#include "restaurant/effects/cFxMoney.h"
#include "restaurant/effects/cFxWaiterSmoke.h"
#include "restaurant/effects/effectsGone.h"
#include "restaurant/level/cHintLayer.h"
#include "restaurant/level/cHints.h"
#include "restaurant/level/cLevelSchedule.h"
#include "restaurant/level/cThinkCloud.h"
#include "restaurant/objects/cItem.h"

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>

using namespace playtest;
using effecttest::expectEffectsGone;

namespace {

class PlaythroughTest : public DayTest {
protected:
    // Customers who left (happy or angry): the filled cells of the mood log.
    int customersLeft() const
    {
        std::istringstream log(m_statistics->moodLogText());
        std::string line;
        std::getline(log, line);
        int count = 0;
        while (std::getline(log, line)) {
            std::istringstream cells(line);
            std::string cell;
            std::getline(cells, cell, '\t'); // the row number
            while (std::getline(cells, cell, '\t'))
                count += cell.find_first_not_of(' ') != std::string::npos;
        }
        return count;
    }
    // The count that follows `key = ` in a statistics log.
    static int logValue(const std::string& log, const std::string& key)
    {
        const size_t at = log.find(key + " = ");
        return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + key.size() + 3);
    }
    static int comboCount(const std::string& log, const std::string& kind)
    {
        int count = 0;
        for (int length = 2; length <= 12; ++length)
            count += logValue(log, kind + "_" + std::to_string(length));
        return count;
    }
    // Texts of the flying scores that appeared since the last call.
    std::vector<std::string> newScores()
    {
        std::vector<std::string> texts;
        std::set<uint64_t> alive;
        for (const cFxFlyScore* score : cObjectRegistry<cFxFlyScore>::instances()) {
            alive.insert(score->getSerial());
            if (!m_seenScores.count(score->getSerial()))
                texts.push_back(score->getString().toNarrow().str());
        }
        m_seenScores = alive;
        return texts;
    }
    bool waitForHint(int index)
    {
        return runUntil([&] { return hint() == index; }, 60.0f);
    }
    bool hintShown(int index) const
    {
        const cHintLayer* layer = m_level->getHints()->getLayer(index);
        return layer && layer->isVisible();
    }
    // Clicks, then lets the waiter finish the trip.
    bool clickAndWait(cClickTarget* target)
    {
        return click(target) && runUntil([&] { return waiterIdle(); }, 30.0f);
    }

    // What a player meets who clicks under an arrow, from its tip down:
    // "open" when an object there lights up, else the word the first click
    // on something shows; empty when nothing answers.
    std::string answerUnder(const cPicture* arrow)
    {
        for (float below = 20.0f; below <= 120.0f; below += 10.0f) {
            m_input->moveTo(arrow->getPosition() + cPoint(0.0f, below));
            tick();
            if (m_level->getHovered())
                return "open";
            std::set<uint64_t> before;
            for (const cFxActionText* word : cObjectRegistry<cFxActionText>::instances())
                before.insert(word->getSerial());
            m_input->press();
            tick();
            for (const cFxActionText* word : cObjectRegistry<cFxActionText>::instances())
                if (!before.count(word->getSerial()))
                    return word->getString().toNarrow().str();
        }
        return "";
    }

    // Counts the guests who leave happy, from now on, after every frame.
    void countServedGuests()
    {
        m_served.clear();
        m_afterTick = [this] {
            for (int32_t n = 1; n <= 6; ++n)
                if (const cCustomer* guest = m_level->getOrderTable(n)->getCustomer();
                    guest && guest->getState() == customerLeaveHappy)
                    m_served.insert(guest->getSerial());
        };
    }
    // An arrow of a hint that is up (not going) over objects that are all
    // shut: a click under it would be refused.
    void expectNoArrowOverShutObjects() const
    {
        const cHints& hints = *m_level->getHints();
        for (int32_t index = -1; index < hints.getHintCount(); ++index) {
            const cHintLayer* layer = hints.getLayer(index);
            if (!layer || !layer->isVisible() || layer->isLeaving())
                continue;
            for (const cPicture* arrow : {layer->getFirstArrow(), layer->getSecondArrow()}) {
                if (!arrow || !arrow->isVisible())
                    continue;
                bool under = false;
                bool open = false;
                for (float below = 20.0f; below <= 120.0f && !under; below += 10.0f)
                    for (const cClickTarget* target : m_level->getClickTargets()) {
                        const auto* object = dynamic_cast<const cGameObject*>(target);
                        if (object && target->polygonHolds(arrow->getPosition() + cPoint(0.0f, below),
                                                           object->getPosition(), object->hoverSize())) {
                            under = true;
                            open = open || !target->isDisabled();
                        }
                    }
                if (under && !open)
                    ADD_FAILURE() << "an arrow of hint " << index << " over a shut object at hint " << hint();
            }
        }
    }

    std::set<uint64_t> m_seenScores; // by serial: a new score may reuse an old one's address
    std::set<uint64_t> m_served;
};

TEST_F(PlaythroughTest, TheFirstTutorialIsPlayedByItsStepsToAWonEnd)
{
    cLevel& level = startLevel(1, true);
    ASSERT_TRUE(level.getTutorialStep());
    const int32_t customers = level.getScheduledCustomers();
    cOrderTable* table2 = level.getOrderTable(2);
    cClickTarget* cake = level.getStation(eObjectKind::cakeStation);
    cClickTarget* trash = level.getStation(eObjectKind::trash);
    ASSERT_NE(cake, nullptr);
    ASSERT_NE(trash, nullptr);

    // The first customer sits at table 2; the first hint asks for the menu.
    ASSERT_TRUE(waitForHint(0));
    ASSERT_TRUE(runUntil([&] { return table2->getOffer() == cOffer::guestWaiting(); }, 10.0f));
    EXPECT_TRUE(hintShown(0));
    EXPECT_FALSE(click(cake)) << "the cake station waits for its step";
    ASSERT_TRUE(clickAndWait(table2));
    ASSERT_TRUE(waitForHint(2)) << "the order is shown, the cake station opens";
    EXPECT_EQ(table2->getOffer(), cOffer::order(eItemKind::cake));
    EXPECT_TRUE(runUntil([&] { return hintShown(2) && !hintShown(1); }, 5.0f));
    ASSERT_TRUE(clickAndWait(cake));
    ASSERT_TRUE(waitForHint(3));
    EXPECT_TRUE(holds(eItemKind::cake));
    ASSERT_TRUE(clickAndWait(table2));
    ASSERT_NE(table2->getCustomer(), nullptr);
    EXPECT_EQ(table2->getCustomer()->getState(), customerLeaveHappy);
    // The money lies on the table until it is taken.
    ASSERT_TRUE(waitForHint(4));
    ASSERT_EQ(table2->getOffer().what, eOffer::money);
    const int32_t beforeMoney = cash();
    ASSERT_TRUE(clickAndWait(table2));
    EXPECT_EQ(cash(), beforeMoney + level.getPrice(eItemKind::cake));
    // Two cakes nobody ordered go to the trash.
    ASSERT_TRUE(waitForHint(5));
    ASSERT_TRUE(clickAndWait(cake));
    ASSERT_TRUE(clickAndWait(cake));
    ASSERT_TRUE(waitForHint(6));
    ASSERT_TRUE(clickAndWait(trash));
    EXPECT_EQ(waiter().getHandItem(0), eItemKind::none);
    // The last step waits for the customer at table 3 and lasts until the
    // drink is served: the order, the fridge, the guest again.
    ASSERT_TRUE(waitForHint(7));
    cOrderTable* table3 = level.getOrderTable(3);
    cClickTarget* fridge = level.getStation(eObjectKind::refrigerator);
    ASSERT_TRUE(runUntil([&] { return table3->getOffer() == cOffer::guestWaiting(); }, 30.0f));
    EXPECT_TRUE(runUntil([&] { return hintShown(7); }, 1.0f));
    ASSERT_TRUE(clickAndWait(table3));
    ASSERT_TRUE(runUntil([&] { return !fridge->isDisabled(); }, 5.0f));
    EXPECT_TRUE(level.getTutorialStep());
    ASSERT_TRUE(clickAndWait(fridge));
    ASSERT_TRUE(runUntil([&] { return !table3->isDisabled(); }, 5.0f));
    ASSERT_TRUE(clickAndWait(table3));
    ASSERT_TRUE(runUntil([&] { return !level.getTutorialStep(); }, 5.0f));
    EXPECT_FALSE(fridge->isDisabled());

    // The drinks of table 3 are served by the player to the end.
    ASSERT_TRUE(playToTheEnd());
    EXPECT_EQ(m_unclickable, 0);
    EXPECT_GE(cash(), level.getGoal()) << "won";
    EXPECT_GT(level.getRating(), 0.0f);
    EXPECT_EQ(m_statistics->getUnserved(), 0);
    EXPECT_EQ(customersLeft(), customers);
    EXPECT_EQ(m_statistics->ratingLogText().rfind("Time\tRating\n\n0\t50\n", 0), 0u) << "sampled from the start";
    expectEffectsGone();
}

TEST_F(PlaythroughTest, TheOtherTutorialsEndUnderAPlayerWhoServesWhatIsOrdered)
{
    // Their scripts open each station as the hint asks for it; serving the
    // orders is all they wait for.
    for (int32_t n = 2; n <= 4; ++n) {
        SCOPED_TRACE(n);
        cLevel& level = startLevel(n, true);
        ASSERT_TRUE(level.getTutorialStep());
        ASSERT_TRUE(playToTheEnd());
        EXPECT_FALSE(level.getTutorialStep());
        EXPECT_EQ(hint(), level.getHints()->getHintCount()) << "every hint came in turn";
        EXPECT_GE(cash(), level.getGoal()) << "won";
        EXPECT_EQ(m_statistics->getUnserved(), 0);
        EXPECT_EQ(m_unclickable, 0);
        m_level.reset();
        m_unclickable = 0;
    }
}

// A lesson's arrow at a table stands beside its guest: it comes once the
// guest has walked in, never over one still arriving.
TEST_F(PlaythroughTest, NoLessonArrowStandsOverAGuestWalkingIn)
{
    for (int32_t n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        cLevel& level = startLevel(n, true);
        int over = 0;
        m_afterTick = [&] {
            const cHints* hints = level.getHints();
            for (int32_t index = -1; hints && index < hints->getHintCount(); ++index) {
                const cHintLayer* layer = hints->getLayer(index);
                if (!layer || !layer->isVisible())
                    continue;
                for (const cPicture* arrow : {layer->getFirstArrow(), layer->getSecondArrow()}) {
                    if (!arrow || !arrow->isVisible())
                        continue;
                    for (int32_t t = 1; t <= 6; ++t) {
                        const cCustomer* guest = level.getOrderTable(t)->getCustomer();
                        // The arrow's frame is 32 by 48, a guest's figure about 40 by 90.
                        if (guest && guest->getState() == customerAppear &&
                            std::abs(guest->getPosition().x - arrow->getPosition().x) < 36.0f &&
                            std::abs(guest->getPosition().y - arrow->getPosition().y) < 69.0f)
                            ++over;
                    }
                }
            }
        };
        // A reader who follows the arrows, then serves the rest of the day.
        int deadClicks = 0;
        ASSERT_TRUE(followTheHints(2.0f, deadClicks, 300.0f));
        ASSERT_TRUE(playToTheEnd());
        m_afterTick = nullptr;
        EXPECT_EQ(over, 0) << "ticks with an arrow over an arriving guest";
        m_level.reset();
    }
}

// A new player reads each hint for a few seconds and clicks only what its
// arrows point at; then the rest of the day is served as ordered. The day's
// clock and the rating wait for the lesson, however slow the reader: every
// guest is served, and enough come after the lesson to reach the expert mark.
class ReaderTest : public PlaythroughTest, public ::testing::WithParamInterface<std::tuple<int32_t, float>> {};

TEST_P(ReaderTest, ANewPlayerWhoFollowsOnlyTheArrowsServesEveryGuestAndWins)
{
    const auto [n, readSeconds] = GetParam();
    cLevel& level = startLevel(n, true);
    const float day = level.getLevelTime();
    const float startRating = level.getRating();
    const int32_t customers = level.getScheduledCustomers();
    countServedGuests();
    int deadClicks = 0;
    ASSERT_TRUE(followTheHints(readSeconds, deadClicks, 300.0f)) << "stuck at hint " << hint();
    EXPECT_EQ(deadClicks, 0);
    EXPECT_EQ(hint(), level.getHints()->getHintCount()) << "every hint came in turn";
    // The reader may still be reading the last hint as the lesson ends.
    EXPECT_GT(level.getLevelTime(), day - readSeconds - 1.0f) << "the day's clock waited for the lesson";
    const float lessonRating = level.getRating();
    EXPECT_GE(lessonRating, startRating) << "the rating waited for the lesson";
    const size_t servedInLesson = m_served.size();
    ASSERT_TRUE(playToTheEnd());
    m_afterTick = nullptr;
    EXPECT_EQ(m_served.size(), static_cast<size_t>(customers)) << "every guest served";
    EXPECT_EQ(m_statistics->getUnserved(), 0);
    EXPECT_GE(cash(), level.getGoal()) << "won";
    EXPECT_GE(cash(), level.getExpert()) << "expert";
    EXPECT_EQ(m_unclickable, 0);
    std::printf("tutorial %d  read %.0f s  served %zu of %d (%zu in the lesson)  rating %.0f, %.0f after the lesson, "
                "%.0f at the day's end  goal %d  expert %d  earned %d\n",
                n, readSeconds, m_served.size(), customers, servedInLesson, startRating, lessonRating,
                level.getRating(), level.getGoal(), level.getExpert(), cash());
}

INSTANTIATE_TEST_SUITE_P(Lessons, ReaderTest, ::testing::Combine(::testing::Range(1, 5), ::testing::Values(4.0f, 8.0f)),
                         [](const ::testing::TestParamInfo<std::tuple<int32_t, float>>& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "Read" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

// Every arrow of every lesson, as it comes in (a table's once its guest has
// walked in): what it points at takes a
// click, or a machine there works and says so; never "Follow the arrow!" on
// what the arrow itself points at, never silence. An arrow over a shut
// object waits hidden until it opens: in the first lesson no arrow on the
// screen ever stands over one.
TEST_F(PlaythroughTest, EveryTutorialArrowPointsAtWhatTakesAClickOrSaysWhyItWaits)
{
    // level, hint, arrow -> what a click under the arrow meets.
    const std::map<std::string, std::string> expected = {
        {"1 0 1", "open"},
        {"1 2 1", "open"},
        {"1 3 1", "open"},
        {"1 4 1", "open"},
        {"1 5 1", "open"},
        {"1 6 1", "open"},
        {"1 7 1", "open"},
        {"2 -1 1", "open"},
        {"2 0 1", "open"},
        {"2 1 1", "open"},
        // The oven bakes the pizza.
        {"2 2 1", "Not ready!"},
        {"2 3 1", "open"},
        {"2 4 1", "open"},
        {"2 6 1", "open"},
        {"3 -1 1", "open"},
        {"3 0 1", "open"},
        {"3 1 1", "open"},
        {"3 2 1", "open"},
        {"3 3 1", "open"},
        {"3 4 2", "open"},
        // The coffee guest's hint comes in with no arrow up: its arrows wait
        // for the guest's menu, then for the machine. The machine brews.
        {"3 5 1", "Not ready!"},
        {"3 6 1", "open"},
        {"4 1 1", "open"},
        {"4 2 1", "open"},
        {"4 4 1", "open"},
        {"4 5 1", "open"},
        {"4 6 1", "open"},
        {"4 7 1", "open"},
        {"4 10 1", "open"},
        {"4 11 1", "open"},
    };
    std::map<std::string, std::string> met;
    for (int32_t n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        startLevel(n, true);
        int deadClicks = 0;
        const auto look = [&](const cHintLayer& layer) {
            const std::string at = std::to_string(n) + " " + std::to_string(hint()) + " ";
            // What an arrow meets when it is first seen.
            if (layer.getFirstArrow() && layer.getFirstArrow()->isVisible() && !met.count(at + "1"))
                met[at + "1"] = answerUnder(layer.getFirstArrow());
            if (layer.getSecondArrow() && layer.getSecondArrow()->isVisible() && !met.count(at + "2"))
                met[at + "2"] = answerUnder(layer.getSecondArrow());
        };
        if (n == 1)
            m_afterTick = [this] { expectNoArrowOverShutObjects(); };
        ASSERT_TRUE(followTheHints(4.0f, deadClicks, 600.0f, look)) << "stuck at hint " << hint();
        m_afterTick = nullptr;
        m_level.reset();
    }
    for (const auto& [at, answer] : met)
        EXPECT_EQ(answer, expected.count(at) ? expected.at(at) : "(no arrow)") << "level, hint, arrow: " << at;
    for (const auto& [at, answer] : expected)
        EXPECT_TRUE(met.count(at)) << "never shown: " << at;
}

// A lesson's shut objects say why when clicked, and so does what the lesson
// leaves shut for the rest of its level.
TEST_F(PlaythroughTest, AClickOnAShutObjectSaysWhyInALessonAndAfterIt)
{
    cLevel& level = startLevel(1, true);
    int deadClicks = 0;
    ASSERT_TRUE(followTheHints(1.0f, deadClicks));
    cClickTarget* cake = level.getStation(eObjectKind::cakeStation);
    ASSERT_TRUE(cake->isDisabled());
    m_input->moveTo(outlinePoints(*cake).front());
    tick();
    m_input->press();
    tick();
    std::string said;
    for (const cFxActionText* word : cObjectRegistry<cFxActionText>::instances())
        said = word->getString().toNarrow().str();
    EXPECT_EQ(said, "Closed today!");
}

TEST_F(PlaythroughTest, AnImpatientPlayerNeverStrandsThePizzaOfTheSecondTutorial)
{
    // Every open object is clicked as soon as it opens, the waiter busy or
    // not, the oven while it still bakes or presents: whenever the waiter
    // holds the baked pizza, the table that waits for it opens.
    cLevel& level = startLevel(2, true);
    cOrderTable* table3 = level.getOrderTable(3);
    float heldFor = 0.0f;
    for (int frame = 0; frame < 240 * 60 && level.getTutorialStep(); ++frame) {
        if (frame % 15 == 0)
            for (cClickTarget* target : level.getClickTargets())
                if (!target->isDisabled() && (target->getKind() != eObjectKind::orderTable || target == table3) &&
                    click(target))
                    break;
        tick();
        heldFor = holds(eItemKind::pizza3) ? heldFor + 1.0f / 60.0f : 0.0f;
        ASSERT_FALSE(heldFor > 1.0f && table3->isDisabled()) << "the pizza is held at hint " << hint();
    }
    EXPECT_FALSE(level.getTutorialStep());
}

TEST_F(PlaythroughTest, ALevelOfEachWorldIsPlayedToItsEnd)
{
    // The eighth of the first world; the third of the second, with popcorn.
    for (int32_t n : {8, 28}) {
        SCOPED_TRACE(n);
        cLevel& level = startLevel(n);
        const int32_t customers = level.getScheduledCustomers();
        ASSERT_GT(customers, 10);
        ASSERT_NE(level.getStation(eObjectKind::coffeeStation), nullptr);
        ASSERT_NE(level.getStation(eObjectKind::iceCreamTable), nullptr);
        ASSERT_NE(level.getOven(1), nullptr);
        ASSERT_EQ(level.getStation(eObjectKind::popcornStation) != nullptr, n == 28);
        m_sound->played.clear();
        ASSERT_TRUE(playToTheEnd());
        EXPECT_EQ(m_unclickable, 0);
        EXPECT_GE(cash(), level.getGoal()) << "won";
        EXPECT_EQ(std::count(m_sound->played.begin(), m_sound->played.end(), "sounds/game_interface/goal.ogg"), 1);
        if (n == 8) {
            EXPECT_GT(level.getRating(), 0.0f) << "the rating of the delivery chains outlasts the decay";
        }
        // The second world's crowd is that of the first world's last levels:
        // the last guests of a line may find no free table before the time
        // is up. Whoever came left.
        EXPECT_EQ(customersLeft() + level.getScheduledCustomers(), customers) << "every customer who came left";
        if (n == 8) {
            EXPECT_EQ(level.getScheduledCustomers(), 0) << "every customer came";
        }
        // A player this simple loses some of the crowd that comes at once.
        EXPECT_LT(m_statistics->getUnserved(), customers / 2);
        m_level.reset();
        const std::string combos = m_statistics->comboLogText();
        EXPECT_GT(comboCount(combos, "take"), 0) << combos;
        EXPECT_GT(comboCount(combos, "deliver"), 0) << combos;
        expectEffectsGone();
    }
}

// An order cloud is what the player reads to serve: wherever on the floor the
// waiter stands, runs or slides, what he carries and the dust of his slides
// draw under every table's cloud.
TEST_F(PlaythroughTest, OrderCloudsStandOverTheWaitersDishesAndHisDust)
{
    cLevel& level = startLevel(29);
    cWaiter& waiter = *level.getWaiter();
    float highest = 0.0f;
    for (float y = 0.0f; y <= 600.0f; y += 50.0f) {
        waiter.setPosition({400.0f, y});
        for (int32_t code = 0; code < cWaiter::animationCount; ++code) {
            waiter.setAnimation(code);
            for (int32_t hand : {0, 1})
                highest = std::max(highest, waiter.getHandPicture(hand)->getDepth());
        }
        auto* dust = new cFxWaiterSmoke(&level, {400.0f, y}, y, {1.0f, 0.0f}, 100.0f, 1.0f);
        highest = std::max(highest, dust->getDepth());
    }
    ASSERT_GT(highest, 600.0f) << "a dish is held over the counters";
    for (int32_t n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_GT(level.getOrderTable(n)->getThinkCloud()->getDepth(), highest);
    }
}

TEST_F(PlaythroughTest, APlayerWhoDoesNothingLosesTheLevel)
{
    cLevel& level = startLevel(5);
    const int32_t customers = level.getScheduledCustomers();
    std::vector<std::string> penalties;
    for (int frame = 0; frame < 600 * 60 && !level.isOver(); ++frame) {
        tick();
        checkSane();
        for (const std::string& text : newScores())
            penalties.push_back(text);
    }
    ASSERT_TRUE(level.isOver());
    // An action text still on the screen holds the end back; the level takes it along.
    EXPECT_TRUE(level.isRestaurantEmpty());
    new cFxActionText(&level, "not_ready", {400.0f, 300.0f});
    EXPECT_FALSE(level.isRestaurantEmpty());
    EXPECT_EQ(cash(), 0);
    EXPECT_LT(cash(), level.getGoal()) << "lost";
    EXPECT_FLOAT_EQ(level.getRating(), 0.0f);
    // Every customer seated left angry, and each cost the penalty of the
    // first world; patient guests may hold the tables past the last arrival.
    const int32_t seated = customers - level.getScheduledCustomers();
    EXPECT_GE(seated, customers - 2);
    EXPECT_EQ(m_statistics->getUnserved(), seated);
    EXPECT_EQ(penalties, std::vector<std::string>(static_cast<size_t>(seated), "-20"));
    EXPECT_EQ(customersLeft(), seated);
    m_level.reset();
    expectEffectsGone();
}

TEST_F(PlaythroughTest, ATwoDishOrderShowsBothDishesUntilTheLastIsServed)
{
    // The ninth level of the first world seats a guest who wants two pizzas.
    cLevel& level = startLevel(9);
    const auto shows = [](const cItem* item, eItemKind kind) {
        return item->getItemKind() == kind && item->getVertexAlpha(0) == 255;
    };
    int twoDishCustomers = 0;
    int servedFirstOfTwo = 0;
    std::set<const cCustomer*> seenBoth;
    for (int frame = 0; frame < 600 * 60 && !level.isOver(); ++frame) {
        if (!playStep())
            tick();
        for (int32_t n = 1; n <= 6; ++n) {
            const cOrderTable* table = level.getOrderTable(n);
            const cCustomer* customer = table->getCustomer();
            const cThinkCloud* cloud = table->getThinkCloud();
            if (!customer || customer->getState() != customerWaitingFood || table->getOffer().what != eOffer::order ||
                cloud->getFirstState() != 0 || cloud->getSecondState() != 0)
                continue;
            SCOPED_TRACE(n);
            const eItemKind due = table->getOffer().kind;
            // Whatever is due shows in the first bubble, never a blank one.
            ASSERT_TRUE(shows(cloud->getFirstItem(), due)) << "frame " << frame;
            if (customer->getOrderCount() != 2)
                continue;
            if (customer->getOrders().size() == 1) {
                ASSERT_TRUE(shows(cloud->getSecondItem(), customer->getOrders().front()));
                ASSERT_TRUE(cloud->getSecondBubble()->isVisible());
                twoDishCustomers += seenBoth.insert(customer).second;
            } else if (seenBoth.count(customer)) {
                ASSERT_EQ(cloud->getSecondItem()->getItemKind(), eItemKind::none) << "one dish left, one shown";
                ASSERT_FALSE(cloud->getSecondBubble()->isVisible());
                servedFirstOfTwo += seenBoth.erase(customer) != 0;
            }
        }
    }
    EXPECT_TRUE(level.isOver());
    EXPECT_GT(twoDishCustomers, 0);
    EXPECT_GT(servedFirstOfTwo, 0);
    EXPECT_EQ(m_unclickable, 0);
}

TEST_F(PlaythroughTest, ATwoDishGuestTakesEitherDishFirstAndPays)
{
    using K = eItemKind;
    struct Case {
        const char* name;
        K first, second;
        // Both fetched before the table is clicked, twice.
        bool together;
    };
    const Case cases[] = {
        {"the first place's dish first", K::cake, K::drink, false},
        {"the second place's dish first", K::drink, K::cake, false},
        {"both in hand, the table clicked twice", K::cake, K::drink, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The eleventh level's guest at table 5 asks for a cake and a drink.
        cLevel& level = startLevel(11);
        cOrderTable* table = level.getOrderTable(5);
        const cThinkCloud* cloud = table->getThinkCloud();
        const auto settled = [&] { return cloud->getFirstState() == 0 && cloud->getSecondState() == 0; };
        const auto shows = [](const cItem* item, K kind) {
            return item->getItemKind() == kind && item->getVertexAlpha(0) == 255;
        };
        const auto stationOf = [&](K kind) {
            return level.getStation(kind == K::cake ? eObjectKind::cakeStation : eObjectKind::refrigerator);
        };
        ASSERT_TRUE(
            runUntil([&] { return table->getCustomer() && table->getCustomer()->getState() == customerStand; }, 30.0f));
        const cCustomer* guest = table->getCustomer();
        ASSERT_TRUE(clickAndWait(table));
        ASSERT_TRUE(runUntil([&] { return guest->getState() == customerWaitingFood && settled(); }, 20.0f));
        ASSERT_EQ(table->getOffer(), cOffer::order(K::cake, K::drink));
        ASSERT_TRUE(shows(cloud->getFirstItem(), K::cake));
        ASSERT_TRUE(shows(cloud->getSecondItem(), K::drink));

        const int32_t before = cash();
        if (c.together) {
            ASSERT_TRUE(clickAndWait(stationOf(c.first)));
            ASSERT_TRUE(clickAndWait(stationOf(c.second)));
            ASSERT_TRUE(click(table));
            ASSERT_TRUE(clickAndWait(table));
        } else {
            ASSERT_TRUE(clickAndWait(stationOf(c.first)));
            ASSERT_TRUE(clickAndWait(table));
            EXPECT_TRUE(cObjectRegistry<cFxActionText>::instances().empty()) << "no refusal";
            EXPECT_EQ(guest->getState(), customerWaitingFood);
            EXPECT_EQ(cash(), before) << "the dishes score with the last";
            // What is left shows alone in the first place, and is what the table takes.
            ASSERT_TRUE(runUntil(settled, 5.0f));
            EXPECT_TRUE(shows(cloud->getFirstItem(), c.second));
            EXPECT_FALSE(cloud->getSecondBubble()->isVisible());
            EXPECT_EQ(table->getOffer(), cOffer::order(c.second));
            ASSERT_TRUE(clickAndWait(stationOf(c.second)));
            ASSERT_TRUE(clickAndWait(table));
        }
        EXPECT_TRUE(cObjectRegistry<cFxActionText>::instances().empty()) << "no refusal";
        EXPECT_EQ(waiter().getHandItem(0), K::none);
        EXPECT_EQ(waiter().getHandItem(1), K::none);
        EXPECT_EQ(guest->getState(), customerLeaveHappy);
        EXPECT_EQ(cash(), before + level.getDeliverBase()) << "one delivery scored";

        ASSERT_TRUE(runUntil([&] { return table->getOffer().what == eOffer::money; }, 2.0f));
        ASSERT_TRUE(clickAndWait(table));
        EXPECT_EQ(cash(), before + level.getDeliverBase() + level.getPrice(K::cake) + level.getPrice(K::drink));
        m_level.reset();
        cLogicManager::sweepDeleteLater();
    }
}

TEST_F(PlaythroughTest, OneCustomerFromTheDoorToTheMoney)
{
    cLevel& level = startLevel(5);
    cOrderTable* table = level.getOrderTable(3);
    // The first customer of the level sits at table 3; no other comes.
    ASSERT_TRUE(runUntil([&] { return table->getCustomer() != nullptr; }, 10.0f));
    level.getSchedule()->setActive(false);
    cCustomer* customer = table->getCustomer();
    EXPECT_EQ(customer->getState(), customerAppear);
    for (int32_t n : {1, 2, 4, 5, 6})
        EXPECT_EQ(level.getOrderTable(n)->getCustomer(), nullptr);

    // Walked in, it waits for the menu: the cloud says so.
    ASSERT_TRUE(runUntil([&] { return customer->getState() == customerStand; }, 5.0f));
    EXPECT_EQ(table->getOffer(), cOffer::guestWaiting());
    EXPECT_TRUE(table->getThinkCloud()->isVisible());
    EXPECT_EQ(cash(), 0);

    // The menu is taken where the waiter stands at the table; the order shows.
    ASSERT_TRUE(click(table));
    ASSERT_TRUE(runUntil([&] { return customer->getState() == customerOrdering; }, 20.0f));
    EXPECT_TRUE(pointEquals(waiter().getPosition(), table->getStandPoint()));
    EXPECT_EQ(cash(), level.getTakeBase());
    // While it chooses, its table answers a click with "not ready", not "nothing to do".
    ASSERT_TRUE(runUntil([&] { return waiterIdle(); }, 5.0f));
    EXPECT_EQ(table->getOffer(), cOffer::guestChoosing());
    ASSERT_TRUE(runUntil([&] { return customer->getState() == customerWaitingFood; }, 10.0f));
    EXPECT_EQ(table->getOffer(), cOffer::order(eItemKind::drink));

    // The drink from the refrigerator, then to the table.
    ASSERT_TRUE(clickAndWait(level.getStation(eObjectKind::refrigerator)));
    EXPECT_EQ(waiter().getHandItem(0), eItemKind::drink);
    ASSERT_TRUE(clickAndWait(table));
    EXPECT_EQ(waiter().getHandItem(0), eItemKind::none);
    EXPECT_EQ(customer->getState(), customerLeaveHappy);
    EXPECT_EQ(cash(), level.getTakeBase() + level.getDeliverBase());

    // The money shows after a moment; taken, it flies off as a coin.
    EXPECT_EQ(table->getOffer(), cOffer::nothing());
    ASSERT_TRUE(runUntil([&] { return table->getOffer().what == eOffer::money; }, 2.0f));
    ASSERT_TRUE(click(table));
    ASSERT_TRUE(runUntil([&] { return !cObjectRegistry<cFxMoney>::instances().empty(); }, 20.0f));
    EXPECT_EQ(table->getOffer(), cOffer::nothing());
    EXPECT_EQ(cash(), level.getTakeBase() + level.getDeliverBase() + level.getPrice(eItemKind::drink));

    // It walks out; its table lets go of it in the frame, and it goes between frames.
    ASSERT_TRUE(runUntil([&] { return table->getCustomer() == nullptr; }, 10.0f));
    EXPECT_EQ(cLogicManager::deleteLaterSet().count(customer), 1u);
    tick();
    EXPECT_TRUE(cLogicManager::deleteLaterSet().empty());
    EXPECT_EQ(m_statistics->getUnserved(), 0);
    EXPECT_EQ(customersLeft(), 1);
}

TEST_F(PlaythroughTest, OneCustomerNeverServedLeavesAngryAndCostsThePenalty)
{
    cLevel& level = startLevel(5);
    cOrderTable* table = level.getOrderTable(3);
    ASSERT_TRUE(runUntil([&] { return table->getCustomer() != nullptr; }, 10.0f));
    level.getSchedule()->setActive(false);
    cCustomer* customer = table->getCustomer();
    // Cash to lose: at nothing, the penalty would not show in it.
    m_profile->setCash(100);

    // The order is taken, the drink never comes.
    ASSERT_TRUE(runUntil([&] { return customer->getState() == customerStand; }, 5.0f));
    ASSERT_TRUE(click(table));
    ASSERT_TRUE(runUntil([&] { return customer->getState() == customerWaitingFood; }, 30.0f));
    const int32_t before = cash();
    newScores();
    bool moneyOffered = false;
    ASSERT_TRUE(runUntil(
        [&] {
            moneyOffered = moneyOffered || table->getOffer().what == eOffer::money;
            return customer->getState() == customerLeaveAngry;
        },
        200.0f));
    EXPECT_EQ(cash(), before - 20);
    EXPECT_EQ(newScores(), std::vector<std::string>{"-20"});
    EXPECT_EQ(table->getOffer(), cOffer::nothing());

    // Walking out, it leaves nothing to take.
    ASSERT_TRUE(runUntil(
        [&] {
            moneyOffered = moneyOffered || table->getOffer().what == eOffer::money;
            return table->getCustomer() == nullptr;
        },
        10.0f));
    EXPECT_FALSE(moneyOffered);
    EXPECT_EQ(table->getItem()->getItemKind(), eItemKind::none);
    EXPECT_EQ(cash(), before - 20);
    EXPECT_EQ(m_statistics->getUnserved(), 1);
    EXPECT_EQ(customersLeft(), 1);
}

} // namespace

namespace {

TEST_F(PlaythroughTest, EveryTutorialShowsPicturesItsLevelLoads)
{
    for (int32_t n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const cLevel& level = startLevel(n, true);
        const cHints& hints = *level.getHints();
        ASSERT_GT(hints.getHintCount(), 0);
        for (int32_t i = 0; i < hints.getHintCount(); ++i) {
            const cHintLayer& layer = *hints.getLayer(i);
            for (const cPicture* picture : {layer.getPicture(), layer.getFirstArrow(), layer.getSecondArrow()}) {
                if (picture) {
                    EXPECT_TRUE(m_resources->isLoaded(picture->getTexture(0))) << picture->getTexture(0).str();
                }
            }
        }
        m_level.reset();
    }
}

} // namespace

namespace {

TEST_F(PlaythroughTest, LeavingALevelInTheMiddleLeavesNothingBehind)
{
    cLevel& level = startLevel(28);
    EXPECT_FALSE(playToTheEnd(45.0f));
    int seated = 0;
    for (int32_t n = 1; n <= 6; ++n)
        seated += level.getOrderTable(n)->getCustomer() != nullptr;
    ASSERT_GT(seated, 0);
    m_level.reset();
    expectEffectsGone();
    cLogicManager::sweepDeleteLater();
    EXPECT_TRUE(cLogicManager::deleteLaterSet().empty());
    tick();
}

} // namespace
