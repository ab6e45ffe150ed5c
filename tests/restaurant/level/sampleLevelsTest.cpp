// The levels of the sample data, read from the repository's data folder.
#include "engine/base/cRandom.h"
#include "engine/config/cConfigSection.h"
#include "levelFixture.h"
#include "purchasePlan.h"
#include "startPanelWords.h"
#include "tests/app/savedGame.h"

#include "restaurant/level/cHints.h"
#include "restaurant/level/cLevelSchedule.h"
#include "restaurant/objects/cClickTarget.h"
#include "restaurant/objects/cPlacement.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>

using namespace leveltest;

namespace {

class SampleLevelsTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        writeBytes(data("Packs/1/pack.orp"), utf16Document(readSource("data/Packs/1/pack.orp")));
        writeBytes(data("Packs/2/pack.orp"), utf16Document(readSource("data/Packs/2/pack.orp")));
        for (const char* name : {"Config/o_price.ini", "Config/hints_1.ini", "Config/hints_2.ini", "Config/hints_3.ini",
                                 "Config/hints_4.ini", "Config/shop_objects_1.ini", "Config/shop_objects_2.ini"})
            writeConfig(name, readSource(std::string("data/") + name));
    }
};

TEST_F(SampleLevelsTest, FirstLevelIsAnEasyTutorial)
{
    startProfile(1, true);
    cTestLevel level;
    EXPECT_TRUE(level.getTutorialStep());
    EXPECT_EQ(level.getHints()->getHintCount(), 8) << "one hint per step of the first script";
    EXPECT_FLOAT_EQ(level.getLevelTime(), 42.0f) << "the day after the lesson";
    EXPECT_EQ(level.getScheduledCustomers(), 5);
    // A cake and four drinks: (5 + 10 + 20) + 4 x (5 + 10 + 10) = 135.
    EXPECT_EQ(level.getPrice(eItemKind::cake), 20);
    EXPECT_EQ(level.getPrice(eItemKind::drink), 10);
    EXPECT_EQ(level.getGoal(), 50);
    EXPECT_EQ(level.getExpert(), 90);
    for (cClickTarget* target : level.getClickTargets())
        EXPECT_TRUE(target->isDisabled());
}

TEST_F(SampleLevelsTest, TutorialsHaveAHintForEveryStep)
{
    const int32_t hints[] = {8, 7, 7, 13};
    for (int32_t n = 1; n <= 4; ++n) {
        startProfile(n, true);
        cTestLevel level;
        EXPECT_EQ(level.getHints()->getHintCount(), hints[n - 1]) << n;
    }
}

TEST_F(SampleLevelsTest, EveryLevelHasCustomersAndReachableGoals)
{
    int32_t previousGoal = 0;
    for (int32_t n = 1; n <= 50; ++n) {
        SCOPED_TRACE(n);
        cPlayerProfile& profile = startProfile(n);
        ASSERT_EQ(profile.getLevel(), n);
        cTestLevel level;
        EXPECT_GT(level.getLevelTime(), 0.0f);
        EXPECT_GT(level.getScheduledCustomers(), 0);
        EXPECT_GT(level.getGoal(), 0);
        EXPECT_GE(level.getExpert(), level.getGoal());
        // The goal asks for less than everything the customers can bring.
        int32_t total = 0;
        for (int32_t line = 0; line < cLevelSchedule::lineCount; ++line)
            for (const cScheduledCustomer& customer : level.getSchedule()->getLine(line)) {
                total += level.getTakeBase() + level.getDeliverBase();
                for (eItemKind kind : customer.orders) {
                    EXPECT_GT(level.getPrice(kind), 0) << "an order the level's stations cannot make";
                    total += level.getPrice(kind);
                }
            }
        EXPECT_LT(level.getGoal(), total);
        // The medal asks for chains and tips on top of the bills, within reach.
        EXPECT_LT(level.getExpert(), total * 5 / 4);
        // After the tutorials each goal asks a little more than the one before,
        // never a leap (a fifth more, and the rounding to tens).
        if (n > 5 && n != 26) {
            EXPECT_GT(level.getGoal(), previousGoal) << "goals rise through each world";
            EXPECT_LE(level.getGoal(), previousGoal * 6 / 5 + 10) << "goals rise evenly";
        }
        previousGoal = level.getGoal();
    }
}

// The steps of the kitchen a player may have bought: a price the shop raises
// (drinks and cakes at 2 to 4, coffee and popcorn at 3) or none.
struct cUpgradeStep {
    int field;
    int32_t level;
};

int32_t goalWith(cPlayerProfile& profile, const std::vector<cUpgradeStep>& upgrades, int32_t& expert)
{
    for (const cUpgradeStep& step : upgrades)
        profile.setUpgrade(step.field, step.level);
    cTestLevel level;
    expert = level.getExpert();
    return level.getGoal();
}

// Whatever prices the shop has raised, each level after the tutorials asks
// more than the one before it: the dearest and the cheapest price of each
// dish, in every combination, bound what any purchases give.
TEST_F(SampleLevelsTest, GoalsRiseLevelByLevelAtEveryPriceTheShopCanRaise)
{
    for (int32_t drink : {1, 4})
        for (int32_t cake : {1, 4})
            for (int32_t coffee : {1, 3})
                for (int32_t popcorn : {1, 3}) {
                    const std::vector<cUpgradeStep> prices = {{cPlayerProfile::refrigeratorLevel, drink},
                                                              {cPlayerProfile::cakeStationLevel, cake},
                                                              {cPlayerProfile::coffeeStationLevel, coffee},
                                                              {cPlayerProfile::popcornStationLevel, popcorn}};
                    int32_t previous = 0;
                    for (int32_t n = 5; n <= 50; ++n) {
                        SCOPED_TRACE("level " + std::to_string(n) + " drink " + std::to_string(drink) + " cake " +
                                     std::to_string(cake) + " coffee " + std::to_string(coffee) + " popcorn " +
                                     std::to_string(popcorn));
                        int32_t expert = 0;
                        const int32_t goal = goalWith(startProfile(n), prices, expert);
                        if (n != 5 && n != 26) {
                            EXPECT_GT(goal, previous);
                        }
                        // Past a thousand goals round to hundreds, and neighbours would ask the same.
                        EXPECT_LT(goal, 1000);
                        previous = goal;
                    }
                }
}

// The second world's first levels as a player meets them, buying between
// them: each goal is above the one before, a dearer dish raises the goals
// from the level it was bought for, a step that raises no price leaves
// them, and a restart of a level asks what its start asked.
struct cPurchaseCase {
    const char* name;
    // What is bought before each of levels 1 to 5.
    std::vector<cUpgradeStep> before[5];
    // Whether the goals from that level on are above those of a player who bought nothing.
    bool dearer[5];
};

TEST_F(SampleLevelsTest, TheSecondWorldsFirstGoalsRiseWithThePricesBoughtAndARestartKeepsThem)
{
    using P = cPlayerProfile;
    const cPurchaseCase cases[] = {
        {"nothing bought", {}, {false, false, false, false, false}},
        {"four steps that raise no price before level 2",
         {{}, {{P::waiterLevel, 2}, {P::pizzaLevel, 2}, {P::ovenLevel, 2}, {P::iceCreamStationLevel, 2}}},
         {false, false, false, false, false}},
        {"dearer drinks before level 2, cakes before 3, coffee before 4, popcorn before 5",
         {{},
          {{P::refrigeratorLevel, 2}},
          {{P::cakeStationLevel, 3}, {P::waiterLevel, 2}},
          {{P::coffeeStationLevel, 3}},
          {{P::popcornStationLevel, 3}, {P::refrigeratorLevel, 4}}},
         {false, true, true, true, true}},
        {"every step bought before the world",
         {{{P::refrigeratorLevel, 4},
           {P::cakeStationLevel, 4},
           {P::coffeeStationLevel, 3},
           {P::popcornStationLevel, 3},
           {P::iceCreamStationLevel, 2},
           {P::ovenLevel, 4},
           {P::pizzaLevel, 3},
           {P::waiterLevel, 3}}},
         {true, true, true, true, true}},
    };
    int32_t bare[5] = {};
    for (const cPurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<cUpgradeStep> bought;
        int32_t previous = 0;
        for (int32_t n = 1; n <= 5; ++n) {
            SCOPED_TRACE("level " + std::to_string(n));
            bought.insert(bought.end(), c.before[n - 1].begin(), c.before[n - 1].end());
            // The game's own draws stand elsewhere at a restart than at the start.
            cRandom::srand(static_cast<uint32_t>(n));
            int32_t expert = 0;
            const int32_t goal = goalWith(startProfile(25 + n), bought, expert);
            cRandom::srand(12345);
            int32_t restartExpert = 0;
            EXPECT_EQ(goalWith(startProfile(25 + n), bought, restartExpert), goal) << "a restart keeps the goal";
            EXPECT_EQ(restartExpert, expert);
            EXPECT_GT(goal, previous);
            previous = goal;
            if (&c == &cases[0]) {
                bare[n - 1] = goal;
            } else if (c.dearer[n - 1]) {
                EXPECT_GT(goal, bare[n - 1]);
            } else {
                EXPECT_EQ(goal, bare[n - 1]);
            }
        }
    }
}

// The kitchen the playthroughs play in. Replayed level by level: every step
// is one the shop offers at that visit, at its price, paid for by the goals
// of the levels before; the second world starts from the basic restaurant;
// the oven is never sold before a level has set up the second one.
TEST_F(SampleLevelsTest, ThePurchasePlanBuysOnlyWhatTheShopOffersWithTheGoalsMoney)
{
    using P = cPlayerProfile;
    const playtest::cPurchasePlan plan =
        playtest::planPurchases([this](int32_t n, bool own) -> cPlayerProfile& { return startProfile(n, own); },
                                [] { return cTestLevel().getGoal(); });
    ASSERT_FALSE(plan.steps.empty());
    playtest::cKitchen owned{};
    int64_t cash = 0;
    size_t next = 0;
    int32_t secondOvenFrom = 0;
    for (int32_t n = 1; n <= 50; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const int32_t inWorld = (n - 1) % 25 + 1;
        cPlayerProfile& profile = startProfile(n, n == 26);
        if (n == 26) {
            profile.addPlayer(L"Ann");
            profile.setLevel(26);
            cash = 0;
            EXPECT_EQ(profile.getUpgrade(P::ovenLevel), 2) << "the basic restaurant";
            EXPECT_EQ(profile.getUpgrade(P::waiterLevel), 1) << "the basic restaurant";
        } else if (n > 1) {
            for (int f = 1; f <= playtest::kitchenFields; ++f)
                profile.setUpgrade(f, owned[static_cast<size_t>(f)]);
        }
        for (; next < plan.steps.size() && plan.steps[next].before == n; ++next) {
            const playtest::cPurchase& step = plan.steps[next];
            SCOPED_TRACE("field " + std::to_string(step.field) + " step " + std::to_string(step.step));
            EXPECT_TRUE(n <= 25 ? inWorld >= 5 : inWorld >= 2) << "the shop comes before the level";
            const std::vector<playtest::cPurchase> offers = playtest::kitchenOffers(profile, n);
            EXPECT_TRUE(std::any_of(offers.begin(), offers.end(), [&](const playtest::cPurchase& offer) {
                return offer.field == step.field && offer.step == step.step && offer.price == step.price;
            })) << "the shop offers it at that price";
            if (step.field == P::ovenLevel) {
                EXPECT_GT(secondOvenFrom, 0) << "no oven is sold before the second";
                EXPECT_GT(step.step, 2);
            }
            EXPECT_LE(step.price, cash) << "the goals before pay for it";
            cash -= step.price;
            profile.setUpgrade(step.field, step.step);
        }
        ASSERT_TRUE(next == plan.steps.size() || plan.steps[next].before > n) << "listed in the order of the levels";
        for (int f = 1; f <= playtest::kitchenFields; ++f)
            EXPECT_EQ(profile.getUpgrade(f), plan.kitchen[static_cast<size_t>(n)][static_cast<size_t>(f)]) << f;
        cash += cTestLevel().getGoal();
        for (int f = 1; f <= playtest::kitchenFields; ++f)
            owned[static_cast<size_t>(f)] = profile.getUpgrade(f);
        if (secondOvenFrom == 0 && owned[P::ovenLevel] >= 2)
            secondOvenFrom = n;
    }
    EXPECT_EQ(next, plan.steps.size());
    EXPECT_EQ(secondOvenFrom, 15) << "the second oven comes with a level";
}

// What the start panel says a level serves is what its guests order: a text
// names every dish of its level or none at all.
TEST_F(SampleLevelsTest, StartTextsNameEveryDishOfTheirLevelOrNone)
{
    const auto dishOf = [](eItemKind kind) -> std::string {
        switch (kind) {
        case eItemKind::coffee: return "coffee";
        case eItemKind::drink: return "drink";
        case eItemKind::cake: return "cake";
        case eItemKind::popcorn: return "popcorn";
        case eItemKind::iceCream1:
        case eItemKind::iceCream2: return "ice cream";
        default: return "pizza";
        }
    };
    const std::string dishes[] = {"coffee", "drink", "cake", "popcorn", "ice cream", "pizza"};
    for (int32_t world = 1; world <= 2; ++world) {
        std::string texts = readSource("data/Config/world_" + std::to_string(world) + ".ini");
        std::transform(texts.begin(), texts.end(), texts.begin(), [](char c) { return std::tolower(c); });
        for (int32_t n = 1; n <= 25; ++n) {
            SCOPED_TRACE("world " + std::to_string(world) + " level " + std::to_string(n));
            const size_t section = texts.find("[level_" + std::to_string(n) + "]");
            ASSERT_NE(section, std::string::npos);
            const size_t start = texts.find("description_1=", section);
            ASSERT_NE(start, std::string::npos);
            const std::string said = texts.substr(start, texts.find('\n', start) - start);
            std::set<std::string> named;
            for (const std::string& dish : dishes)
                if (said.find(dish) != std::string::npos)
                    named.insert(dish);
            if (named.empty())
                continue;
            startProfile((world - 1) * 25 + n);
            cTestLevel level;
            std::set<std::string> served;
            for (int32_t line = 0; line < cLevelSchedule::lineCount; ++line)
                for (const cScheduledCustomer& customer : level.getSchedule()->getLine(line))
                    for (eItemKind kind : customer.orders)
                        if (kind != eItemKind::none)
                            served.insert(dishOf(kind));
            EXPECT_EQ(named, served) << said;
        }
    }
}

// Played in order, each of the 50 days tells on its start panel what is new
// that day, and no panel tells it on any other day, neither as news nor as a
// hint. A day's news is what it brings to the player's hands: a dish, and the
// station or machine that makes it, on the day a guest first orders it (a
// machine standing idle brings nothing), the second oven on the first day
// the room has it and a guest orders pizza, six tables on the first day
// guests sit at all six, waiting guests losing patience and an angry guest's
// cost on the first day off the lessons, combos on their own day. A panel
// says "new" only on a day that brings something, and no two panels tell the
// same thing in the same words.
TEST_F(SampleLevelsTest, EachStartPanelTellsWhatIsNewThatDayOnceAndOnThatDay)
{
    // Each thing by the words that tell it, longest first: "third pizza" is
    // not the first pizza told again, "chocolate ice cream" not the first
    // ice cream.
    const std::vector<std::pair<std::string, std::string>> tellings = {
        {"chocolate ice cream", "chocolate"},
        {"lose patience", "patience"},
        {"new machine", "popcorn"},
        {"six tables", "six tables"},
        {"second oven", "second oven"},
        {"third pizza", "third pizza"},
        {"both ovens", "second oven"},
        {"two ovens", "second oven"},
        {"ice cream", "ice cream"},
        {"chocolate", "chocolate"},
        {"patience", "patience"},
        {"in a row", "combos"},
        {"popcorn", "popcorn"},
        {"coffee", "coffee"},
        {"combo", "combos"},
        {"angry", "angry penalty"},
        {"drink", "drink"},
        {"pizza", "pizza"},
        {"cake", "cake"},
        {"mood", "patience"},
    };
    const auto dishOf = [](eItemKind kind) -> std::string {
        switch (kind) {
        case eItemKind::drink: return "drink";
        case eItemKind::cake: return "cake";
        case eItemKind::coffee: return "coffee";
        case eItemKind::popcorn: return "popcorn";
        case eItemKind::iceCream1: return "ice cream";
        case eItemKind::iceCream2: return "chocolate";
        case eItemKind::pizza2: return "third pizza";
        default: return "pizza";
        }
    };
    int32_t penalty[3] = {};
    if (const cIniReader* prices = cPlacement::findIni(cNarrowString("Config/o_price.ini")))
        for (int32_t world = 1; world <= 2; ++world)
            cConfigSection(*prices, cWideString(L"PENALTY")).get(numberedKey("penalty_", world), penalty[world]);
    // Every day can chain its serves: the day combos are told is the game's
    // choice, two days after the lessons, once patience has settled in.
    constexpr int32_t comboDay = 7;

    // The first day of each thing, from the levels as a player meets them:
    // the second world starts with its own restaurant.
    std::map<std::string, int32_t> firstDay;
    const auto comes = [&](const std::string& thing, int32_t day) { firstDay.emplace(thing, day); };
    cPlayerProfile& profile = startProfile(1, true);
    profile.addPlayer(L"Ann");
    for (int32_t n = 1; n <= 50; ++n) {
        profile.setLevel(n);
        cTestLevel level;
        level.stations = false;
        bool pizza = false;
        int32_t seated = 0;
        for (int32_t line = 0; line < cLevelSchedule::lineCount; ++line) {
            bool sits = false;
            for (const cScheduledCustomer& customer : level.getSchedule()->getLine(line)) {
                sits = sits || customer.arrival <= level.getLevelTime();
                for (eItemKind kind : customer.orders)
                    if (kind != eItemKind::none) {
                        comes(dishOf(kind), n);
                        pizza = pizza || dishOf(kind).find("pizza") != std::string::npos;
                    }
            }
            seated += sits ? 1 : 0;
        }
        if (seated == cLevelSchedule::lineCount)
            comes("six tables", n);
        if (level.getOven(2) && pizza)
            comes("second oven", n);
        if (level.getTutorialStep())
            continue;
        comes("patience", n);
        if (penalty[n <= 25 ? 1 : 2] < 0)
            comes("angry penalty", n);
        if (n >= comboDay)
            comes("combos", n);
    }
    ASSERT_EQ(firstDay.count("angry penalty"), 1u);
    std::map<int32_t, std::set<std::string>> news;
    for (const auto& [thing, day] : firstDay)
        news[day].insert(thing);

    const std::regex newWord("\\bnew\\b");
    std::map<int32_t, std::string> texts;
    for (int32_t n = 1; n <= 50; ++n) {
        const int32_t world = n <= 25 ? 1 : 2;
        const int32_t day = n <= 25 ? n : n - 25;
        SCOPED_TRACE("world " + std::to_string(world) + " level " + std::to_string(day));
        const std::string words =
            startPanelWords(readSource("data/Config/world_" + std::to_string(world) + ".ini"), day);
        ASSERT_FALSE(words.empty());
        texts[n] = words;
        std::set<std::string> told;
        std::string rest = words;
        for (const auto& [telling, thing] : tellings)
            for (std::smatch at; std::regex_search(rest, at, std::regex("\\b" + telling));) {
                told.insert(thing);
                rest.replace(static_cast<size_t>(at.position()), telling.size(), telling.size(), ' ');
            }
        for (const std::string& thing : news[n])
            EXPECT_TRUE(told.count(thing)) << "\"" << thing << "\" is new on this day: \"" << words << '"';
        for (const std::string& thing : told) {
            const auto first = firstDay.find(thing);
            ASSERT_NE(first, firstDay.end()) << thing;
            EXPECT_EQ(first->second, n) << "tells \"" << thing << "\", new on day " << first->second << ": \"" << words
                                        << '"';
        }
        if (std::regex_search(words, newWord)) {
            EXPECT_FALSE(news[n].empty()) << "says new where nothing is: \"" << words << '"';
        }
    }
    // Each day's own words: no four words in a row stand on two panels (the
    // hints and tips, advice for any day, aside).
    std::map<std::string, int32_t> runs;
    const std::regex advice("\\b(hint|tip): [^.]*\\.");
    const std::regex word("[a-z']+");
    for (const auto& [n, text] : texts) {
        const std::string words = std::regex_replace(text, advice, " ");
        std::vector<std::string> list;
        for (std::sregex_iterator it(words.begin(), words.end(), word), last; it != last; ++it)
            list.push_back(it->str());
        for (size_t i = 0; i + 4 <= list.size(); ++i) {
            const std::string run = list[i] + ' ' + list[i + 1] + ' ' + list[i + 2] + ' ' + list[i + 3];
            const auto [at, added] = runs.emplace(run, n);
            EXPECT_TRUE(added || at->second == n)
                << "\"" << run << "\" on day " << at->second << " and again on day " << n;
        }
    }
}

} // namespace

// The save the tools write for a level (the scenarios' and benchmarks'
// start) holds the restaurant that playing the days before it leaves: on
// every day of both worlds its record's upgrades are those the game itself
// has in force when each earlier day was built and won, ovens and stations
// alike, the second world starting from its own kitchen.
TEST_F(SampleLevelsTest, ASaveWrittenForALevelHoldsTheRestaurantThePlayedDaysLeave)
{
    cPlayerProfile& profile = startProfile(1, true);
    profile.addPlayer(L"Ann");
    for (int32_t n = 1; n <= 50; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        profile.setLevel(n);
        cSaveContents saved;
        ASSERT_EQ(cSaveFile::decode(scenario::savedAtLevel(n, 0, data("")), saved), cSaveFile::Check::valid);
        ASSERT_EQ(saved.players.size(), 1u);
        const cLevelRecord& record = *saved.players[0].level(n);
        for (int f = 1; f <= cUpgradeInfo::count; ++f)
            EXPECT_EQ(record.values[static_cast<size_t>(cLevelRecord::firstUpgrade + f - 1)], profile.getUpgrade(f))
                << cUpgradeInfo::get(f).name;
        if (n == 22) {
            EXPECT_EQ(profile.getUpgrade(cPlayerProfile::ovenLevel), 2) << "the second oven came on day 15";
        }
        {
            cTestLevel level;
        }
        profile.setCash(100);
        profile.recordWonLevel();
    }
}
