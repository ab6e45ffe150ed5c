/*
 * Tests a restaurant customer by driving a subclass of cCustomer with events and fixture frame
 * steps, then checking its state, mood, clouds and outputs. cTestCustomer overrides the cloud,
 * table, price, score and sound hooks, so each call lands in a public field or in the fixture's
 * shared call log. The fixture's make() builds a fresh customer, adds its orders and seats it.
 * standing() also sends the arrival event and steps frames until the customer stands at its place.
 * The tests count a second as 50 frames; the mood test steps each second with frames(50).
 */
#include "characterFixture.h"

#include "engine/log/cLogManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

using namespace chartest;
using K = eItemKind;

// A customer whose table, prices and level are stand-ins: the table is two
// cloud places and the events it was sent, as the customer sees it.
class cTestCustomer : public cCustomer {
public:
    // Keeps only a reference to the fixture's log, so the log must outlive the customer; the
    // fixture resets the customer in TearDown before its own members go.
    cTestCustomer(cWidget* parent, int32_t type, cCallLog& log) : cCustomer(parent, type), m_log(log) {}

    // Exposes the protected seatAtPlace, so make() can seat the customer at a table number before
    // it arrives.
    void seat(int32_t number) { seatAtPlace(number); }

    // first and second mirror the two cloud places; K::none means a place shows nothing, which
    // isCloudSecondShown relies on.
    K first = K::none;
    K second = K::none;
    // toTable and sounds keep every table event and sound path in call order, so tests can check
    // the whole history or only its last entry.
    std::vector<cEvent> toTable;
    std::vector<std::string> sounds;

protected:
    void showCloudFirst(K kind) override { first = kind; }
    void showCloudSecond(K kind) override { second = kind; }
    bool isCloudSecondShown() const override { return second != K::none; }
    void sendTableEvent(const cEvent& event) override { toTable.push_back(event); }
    // Always reports an empty offer; these tests serve dishes only by sending done events.
    cOffer getTableOffer() const override { return cOffer::nothing(); }
    int32_t getPrice(K ordered) const override
    {
        // Prices by dish: coffee 30, cake 70, pizza1 190, anything else 0. Coffee plus pizza1
        // therefore gives an ordersValue of 30 + 190 = 220.
        return ordered == K::coffee ? 30 : (ordered == K::cake ? 70 : (ordered == K::pizza1 ? 190 : 0));
    }
    // Each score change becomes a "money" entry carrying the amount, with the point dropped, so
    // the angry exit shows up as {"money", -20, 0}.
    void addCustomerScore(int32_t amount, const cPoint&) override { m_log.push_back({"money", amount, 0}); }
    void playSound(const cNarrowString& path) override { sounds.push_back(path.str()); }

private:
    cCallLog& m_log;
};

class CustomerTest : public CharacterTest {
protected:
    // Replacing m_customer destroys the previous customer, so a reference returned by an earlier
    // call must not be used afterwards. m_updated is reset to hold only the new one, so it never
    // keeps the destroyed pointer. Orders are added in the given order before seating; that order
    // decides which dish goes into the first cloud place.
    cTestCustomer& make(std::vector<K> orders, int32_t type = 0, int32_t table = 1)
    {
        m_customer = std::make_unique<cTestCustomer>(m_parent.get(), type, m_log);
        for (K kind : orders)
            m_customer->addOrder(kind);
        m_customer->seat(table);
        m_updated = {m_customer.get()};
        return *m_customer;
    }
    // Seated and faded in: waiting for the menu.
    cTestCustomer& standing(std::vector<K> orders, int32_t type = 0)
    {
        cTestCustomer& c = make(std::move(orders), type);
        c.onEvent(cEvent::guestArrives());
        // A positive count means customerStand was reached within 100 frames. It is an EXPECT
        // because gtest's ASSERT cannot be used in a function that returns a reference.
        EXPECT_GT(framesUntil([&] { return c.getState() == customerStand; }, 100), 0);
        return c;
    }
    // The customer goes first, while the parent it was built on still exists, before the base
    // fixture tears down.
    void TearDown() override
    {
        m_customer.reset();
        CharacterTest::TearDown();
    }

    cCallLog m_log;
    std::unique_ptr<cTestCustomer> m_customer;
};

TEST_F(CustomerTest, AppearsFromTheLeftWithoutOvershootingItsPlace)
{
    cTestCustomer& c = make({K::coffee});
    EXPECT_EQ(c.getState(), customerGone);
    EXPECT_FALSE(c.isVisible());
    // Starts hidden, 99 to the left of its place at x 300, and nothing moves until guestArrives.
    EXPECT_FLOAT_EQ(c.getPosition().x, 300.0f - 99.0f);
    c.onEvent(cEvent::guestArrives());
    EXPECT_EQ(c.getState(), customerAppear);
    EXPECT_TRUE(c.isVisible());
    // 0.5 s to fade in (256 per 0.5 s) and to walk 100: the place is reached, never passed.
    const int n = framesUntil([&] { return c.getState() == customerStand; }, 100);
    EXPECT_GE(n, 24);
    EXPECT_LE(n, 26);
    EXPECT_FLOAT_EQ(c.getPosition().x, 300.0f);
    // Once standing, it asks for the menu through the first cloud and has greeted with the type-0
    // appear sound.
    EXPECT_EQ(c.first, eItemKind::menu);
    EXPECT_EQ(c.sounds.front(), "sounds/game/customer_appear_m.ogg");
}

TEST_F(CustomerTest, MoodStepsUntilItLeavesAngryWithThePenalty)
{
    cTestCustomer& c = standing({K::coffee});
    // Mood 8 is the start. Each loop pass is one second of frames(50), and the loop stops when the
    // customer leaves customerStand or after 90 s.
    c.setMood(8);
    // 80 s of waiting in steps of 10 s: the icon frames 1..8, hidden at 0.
    std::vector<uint32_t> frames;
    std::vector<int> moods;
    for (int second = 0; second < 90 && c.getState() == customerStand; ++second) {
        this->frames(50);
        // Only changes are recorded, so moods holds each step once and frames holds the icon frame
        // shown at that step.
        if (moods.empty() || moods.back() != c.getMood()) {
            moods.push_back(c.getMood());
            frames.push_back(c.getMoodIcon()->getLayerFrame(0));
        }
    }
    EXPECT_EQ(moods, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
    // The icon frame is 9 - mood, so mood 8 shows frame 1 and mood 1 shows frame 8. At mood 0 the
    // frame stays 8, but the icon is hidden.
    EXPECT_EQ(frames, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 8}));
    EXPECT_FALSE(c.getMoodIcon()->isVisible());
    EXPECT_EQ(c.getState(), customerLeaveAngry);
    EXPECT_EQ(c.getAnimIndex(), cCustomer::animStandAngry);
    // The penalty reaches addCustomerScore exactly once, as -20.
    EXPECT_EQ(m_log, (cCallLog{{"money", -20, 0}}));
    EXPECT_EQ(c.first, K::none) << "the cloud is cleared";
    // The look turned angry once, at the step to 4, with its sound.
    EXPECT_EQ(std::count(c.sounds.begin(), c.sounds.end(), "sounds/game/customer_to_angry_m.ogg"), 1);
    EXPECT_EQ(c.sounds.back(), "sounds/game/customer_exit_angry_m.ogg");
    // It walks out mirrored, fading, and is gone.
    EXPECT_TRUE(c.testTransformFlag(transformMirrorY));
    EXPECT_GT(framesUntil([&] { return c.getState() == customerGone; }, 100), 0);
    EXPECT_LT(c.getPosition().x, 300.0f);
}

// No patience (or one too small to keep) would send every guest of a look
// away at once: the value is replaced and said once with its file, however
// many guests of that look come; so is one past a day.
TEST_F(CustomerTest, AWaitTimeOutOfRangeIsReplacedAndSaidOnceWithItsFile)
{
    // read is the text written into wait_time, and used is the patience the customer must start
    // with. Low or non-positive values become 1, 1e9 is cut to 86400, and 96 passes unchanged.
    const struct {
        const char* read;
        float used;
    } cases[] = {{"0", 1.0f}, {"1e-50", 1.0f}, {"-5", 1.0f}, {"1e9", 86400.0f}, {"96", 96.0f}};
    const cNarrowString config("Config/c_man_1.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        std::string text = customerIni();
        // "wait_time=80" is 12 characters, so only the value 80 is replaced, in a fresh copy of
        // the ini text for each case.
        text.replace(text.find("wait_time=80"), 12, std::string("wait_time=") + c.read);
        filetest::writeBytes(data(config.str()), filetest::iniBytes(text));
        // Unloads the config before loading it again, so the rewritten bytes are what the customer
        // reads.
        m_resources->unloadByName(config);
        m_resources->load(config, 1);
        // The game channel must be open for the warning to reach common/game.log, which is read
        // below.
        cLogManager logs;
        logs.getChannel("game", true);
        // Two guests of the same look: the warning must still be counted once, not twice.
        for (int guest = 0; guest < 2; ++guest)
            EXPECT_FLOAT_EQ(make({K::coffee}).patienceLeft(), c.used);
        const std::string log = filetest::readBytes(m_folder / "common/game.log");
        const std::string said =
            "Out of range: key \"wait_time\" of Config/c_man_1.ini [COMMON]: \"" + std::string(c.read) + "\"; ";
        size_t count = 0;
        // Counts every occurrence by resuming the search one character past the last match.
        for (size_t at = log.find(said); at != std::string::npos; at = log.find(said, at + 1))
            ++count;
        // 96 is in range, so it must not be reported at all.
        EXPECT_EQ(count, c.used == 96.0f ? 0u : 1u) << log;
    }
}

TEST_F(CustomerTest, StartMoodSetsTheIconAndIgnoresValuesOutsideOneToEight)
{
    cTestCustomer& c = make({K::coffee});
    // Frames follow 9 - mood: mood 4 shows frame 5, and mood 8 shows frame 1.
    for (int mood = 4; mood <= 8; ++mood) {
        c.setMood(mood);
        EXPECT_EQ(c.getMood(), mood);
        EXPECT_EQ(c.getMoodIcon()->getLayerFrame(0), static_cast<uint32_t>(9 - mood));
    }
    // Both 0 and 9 are ignored, so the mood stays at the 8 set last in the loop.
    c.setMood(0);
    c.setMood(9);
    EXPECT_EQ(c.getMood(), 8);
}

TEST_F(CustomerTest, AwaitedStopsTheMoodClockButNotTheOrderClock)
{
    cTestCustomer& c = standing({K::coffee});
    // menuTaken moves a standing customer into customerOrdering, where the order clock starts.
    c.onEvent(cEvent::menuTaken());
    ASSERT_EQ(c.getState(), customerOrdering);
    c.setAwaited(true);
    // The order clock (1 s) runs on.
    EXPECT_GT(framesUntil([&] { return c.getState() == customerWaitingFood; }, 60), 0);
    EXPECT_EQ(c.first, K::coffee) << "a coffee in the cloud";
    EXPECT_EQ(c.toTable, (std::vector<cEvent>{cEvent::order(K::coffee)})) << "the table holds the order";
    EXPECT_EQ(c.sounds.back(), "sounds/game/customer_menu_down.ogg");
    // 1000 frames are 20 s, two full 10 s mood steps, yet the mood must stay at 8 while awaited.
    frames(1000);
    EXPECT_EQ(c.getMood(), 8) << "20 s awaited: no step";
    c.setAwaited(false);
    // 501 frames are one frame past 10 s, enough for a single step once awaiting ends.
    frames(501);
    EXPECT_EQ(c.getMood(), 7);
}

TEST_F(CustomerTest, TwoOrdersShowOneAfterTheOther)
{
    cTestCustomer& c = standing({K::coffee, K::cake});
    c.onEvent(cEvent::menuTaken());
    EXPECT_EQ(c.first, K::none) << "the menu sign goes";
    EXPECT_EQ(c.getAnimIndex(), cCustomer::animOrder);
    EXPECT_GT(framesUntil([&] { return c.getState() == customerWaitingFood; }, 60), 0);
    EXPECT_EQ(c.first, K::coffee) << "the dish listed first in the first place";
    EXPECT_EQ(c.second, K::cake) << "the other beside it";
    // Both dishes go to the table in one order event, listed in the order they were added.
    EXPECT_EQ(c.toTable.back(), cEvent::order(K::coffee, K::cake)) << "the table takes either";
    // The sound count before the first serving, used to prove that the second order plays nothing.
    const size_t sounds = c.sounds.size();
    c.onEvent(cEvent::done(K::coffee));
    // One frame lets the customer switch to the remaining dish.
    frame();
    EXPECT_EQ(c.getState(), customerWaitingFood) << "the second order at once, without the order clock";
    EXPECT_EQ(c.second, K::none);
    EXPECT_EQ(c.first, K::cake);
    EXPECT_EQ(c.toTable.back(), cEvent::order(K::cake));
    EXPECT_EQ(c.sounds.size(), sounds) << "no menu-down sound for the second";
    c.onEvent(cEvent::done(K::cake));
    EXPECT_EQ(c.getState(), customerLeaveHappy);
    EXPECT_FALSE(c.getMoodIcon()->isVisible());
    // The exit animation plays through in place, then it walks out.
    const float x = c.getPosition().x;
    // For 49 frames, just under a second, x must not move.
    frames(49);
    EXPECT_FLOAT_EQ(c.getPosition().x, x);
    EXPECT_GT(framesUntil([&] { return c.getState() == customerGone; }, 100), 0);
}

TEST_F(CustomerTest, EitherOfTwoDishesFirstLeavesTheOtherToShow)
{
    struct Case {
        K served, left;
    };
    // Serves coffee first in one case and cake first in the other, so the remaining dish must move
    // to the first place whichever was served.
    for (const Case& t : {Case{K::coffee, K::cake}, Case{K::cake, K::coffee}}) {
        SCOPED_TRACE(static_cast<int>(t.served));
        cTestCustomer& c = standing({K::coffee, K::cake});
        c.onEvent(cEvent::menuTaken());
        ASSERT_GT(framesUntil([&] { return c.getState() == customerWaitingFood; }, 60), 0);
        c.onEvent(cEvent::done(t.served));
        frame();
        EXPECT_EQ(c.getState(), customerWaitingFood);
        EXPECT_EQ(c.first, t.left);
        EXPECT_EQ(c.second, K::none);
        EXPECT_EQ(c.toTable.back(), cEvent::order(t.left));
        c.onEvent(cEvent::done(t.left));
        EXPECT_EQ(c.getState(), customerLeaveHappy);
    }
}

TEST_F(CustomerTest, LeavingAngryWithTwoDishesShownClearsBothPlaces)
{
    cTestCustomer& c = standing({K::coffee, K::cake});
    c.onEvent(cEvent::menuTaken());
    ASSERT_GT(framesUntil([&] { return c.getState() == customerWaitingFood; }, 60), 0);
    ASSERT_NE(c.second, K::none);
    // With mood 1, 6000 frames (120 s) leave ample time for the angry exit.
    c.setMood(1);
    ASSERT_GT(framesUntil([&] { return c.getState() == customerLeaveAngry; }, 6000), 0);
    EXPECT_EQ(c.first, K::none);
    EXPECT_EQ(c.second, K::none) << "the next customer of the table would find the dish still shown";
}

TEST_F(CustomerTest, AnEmptyOrderListLeavesHappyWithoutOrdering)
{
    // With no orders, ordersValue is 0, and after menuTaken the customer leaves happy instead of
    // waiting for food.
    cTestCustomer& c = standing({});
    EXPECT_EQ(c.ordersValue(), 0);
    c.onEvent(cEvent::menuTaken());
    // Waits for the ordering state to end, whatever state follows it.
    EXPECT_GT(framesUntil([&] { return c.getState() != customerOrdering; }, 60), 0);
    EXPECT_EQ(c.getState(), customerLeaveHappy);
    EXPECT_EQ(c.first, K::none);
    EXPECT_EQ(c.second, K::none);
    EXPECT_TRUE(c.toTable.empty());
}

TEST_F(CustomerTest, OrdersValueAndEventsRefusedWhileComingIn)
{
    cTestCustomer& c = make({K::coffee, K::pizza1});
    // 30 for coffee plus 190 for pizza1.
    EXPECT_EQ(c.ordersValue(), 220);
    EXPECT_EQ(c.getOrderCount(), 2);
    // Still customerGone because guestArrives was never sent, so menuTaken has no effect.
    c.onEvent(cEvent::menuTaken());
    EXPECT_EQ(c.getState(), customerGone) << "only 30 acts before it appears";
}

TEST_F(CustomerTest, WarningPulsesTwiceThenSteadilyInTheLastSeconds)
{
    cTestCustomer& c = standing({K::coffee});
    c.setMood(1);
    // 10 s of patience left at mood 1: the pair of pulses starts at once.
    int pairTops = 0;
    int steadyTops = 0;
    float last = 0.0f;
    // 500 frames cover the whole 10 s; the loop ends early once the customer leaves.
    for (int n = 0; n < 500 && c.getState() == customerStand; ++n) {
        frame();
        const float a = c.getWarnAlpha();
        if (a >= 180.0f && last < 180.0f)
            ++(c.patienceLeft() > 4.0f ? pairTops : steadyTops);
        last = a;
        if (c.patienceLeft() > 4.0f && c.patienceLeft() <= 9.0f) {
            EXPECT_FLOAT_EQ(a, 0.0f) << "nothing after the pair";
        }
    }
    EXPECT_EQ(pairTops, 2);
    // A pulse takes about 0.4 s: seven or eight in the last 3 s.
    EXPECT_GE(steadyTops, 7);
    EXPECT_LE(steadyTops, 8);
    EXPECT_EQ(c.getState(), customerLeaveAngry);
    EXPECT_FALSE(c.getWarningOverlay()->isVisible());
}

TEST_F(CustomerTest, HoverShowsTheHighlightExceptWhileOrdering)
{
    cTestCustomer& c = standing({K::coffee});
    // Hovering a standing customer shows the highlight.
    c.setHighlighted(true);
    EXPECT_TRUE(c.isHovered());
    EXPECT_TRUE(c.getHighlight()->isVisible());
    c.onEvent(cEvent::menuTaken());
    // While ordering, hovering no longer shows the highlight.
    c.setHighlighted(true);
    EXPECT_FALSE(c.getHighlight()->isVisible());
    // With the highlight ignored, the hover itself is not recorded.
    c.setIgnoreHighlight(true);
    c.setHighlighted(true);
    EXPECT_FALSE(c.isHovered());
}

// A voice the sound lists lack would leave a guest silent.
TEST_F(CustomerTest, EveryTypeGreetsWithASoundTheGameLoads)
{
    // Reads the sound list from the source tree and requires it to be non-empty, so a missing file
    // fails instead of matching nothing.
    std::ifstream in(OVENRUSH_SOURCE_DIR "/data/Config/sounds_game.ini");
    const std::string listed{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(listed.empty());
    std::set<std::string> greetings;
    // Each type's first sound after guestArrives must appear as sound="path" in the list.
    for (int32_t type = 0; type < cCustomer::typeCount; ++type) {
        cTestCustomer& c = make({K::coffee}, type);
        c.onEvent(cEvent::guestArrives());
        ASSERT_FALSE(c.sounds.empty()) << type;
        EXPECT_NE(listed.find("sound=\"" + c.sounds.front() + "\""), std::string::npos) << c.sounds.front();
        greetings.insert(c.sounds.front());
    }
    // The distinct first sounds across all types must number exactly 4.
    EXPECT_EQ(greetings.size(), 4u) << "men, women and the two special guests each have their own voice";
}

TEST_F(CustomerTest, HerHappyStandLoopsWithoutAPause)
{
    // girl is read before the second standing() call, which destroys her customer.
    cTestCustomer& girl = standing({K::coffee}, 3);
    EXPECT_FLOAT_EQ(girl.getIdleDelay(), 0.0f);
    cTestCustomer& man = standing({K::coffee}, 0);
    // Type 0 must report an idle delay between 2 and 4 s.
    EXPECT_GE(man.getIdleDelay(), 2.0f);
    EXPECT_LE(man.getIdleDelay(), 4.0f);
}

} // namespace
