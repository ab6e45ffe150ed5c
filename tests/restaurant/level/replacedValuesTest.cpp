#include "levelFixture.h"

#include "engine/log/cLogManager.h"

#include <functional>

using namespace leveltest;

namespace {

const char* const levelPath = "Packs/1/pack.orp/Level_1";
const char* const linePath = "Packs/1/pack.orp/Level_1/Line_1";
const char* const humanPath = "Packs/1/pack.orp/Level_1/Line_1/Human_1";

class ReplacedValuesTest : public LevelTest {
protected:
    std::string log() const { return filetest::readBytes(m_folder / "common/game.log"); }
    // Every line naming that key: it must be said exactly once.
    static size_t count(const std::string& text, const std::string& needle)
    {
        size_t n = 0;
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
            ++n;
        return n;
    }
};

// The sample prices with one line changed.
std::string prices(const std::string& from, const std::string& to)
{
    std::string text = samplePrices;
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::string outOfRange(const std::string& key, const std::string& where, const std::string& read,
                       const std::string& used)
{
    return "Out of range: key \"" + key + "\" of " + where + ": \"" + read + "\"; " + used + " is used";
}

// Each damaged value of a level and its price list: the level plays with the
// documented value, and the log names file, record, key, value read and value used.
TEST_F(ReplacedValuesTest, DamagedLevelValuesAreLoggedOnceWithFileAndKey)
{
    std::string crowd;
    for (int m = 1; m <= 500; ++m)
        crowd += human(m, 1, 1, 0, 1, 1);
    const std::string common = "<num_graphics_set>1</num_graphics_set>";
    const std::string ratingStart = "<rating_start>50</rating_start>";
    struct Case {
        const char* name;
        std::string level;
        std::string prices;
        std::string line;
        std::function<void(cTestLevel&)> check;
    };
    const Case cases[] = {
        {"level time", "<level_time>-5</level_time><min_goal>10</min_goal>", samplePrices,
         outOfRange("level_time", levelPath, "-5", "0"),
         [this](cTestLevel& level) {
             frames(level, 1);
             EXPECT_EQ(level.getLevelTime(), 0.0f);
         }},
        {"goal ratio", "<level_time>60</level_time><min_goal>0</min_goal><goal>150</goal><expert>250</expert>",
         samplePrices, outOfRange("min_goal", levelPath, "0", "no ratio (goal and expert are taken as money)"),
         [](cTestLevel& level) {
             EXPECT_EQ(level.getGoal(), 150);
             EXPECT_EQ(level.getExpert(), 250);
         }},
        {"goal far past any reach",
         "<level_time>60</level_time><min_goal>0</min_goal><goal>2147483647</goal><expert>250</expert>", samplePrices,
         outOfRange("goal", levelPath, "2147483647", "1000000"),
         [](cTestLevel& level) {
             EXPECT_EQ(level.getGoal(), 1000000);
             EXPECT_EQ(level.getExpert(), 250);
         }},
        {"expert below none", "<level_time>60</level_time><min_goal>0</min_goal><goal>150</goal><expert>-5</expert>",
         samplePrices, outOfRange("expert", levelPath, "-5", "0"),
         [](cTestLevel& level) {
             EXPECT_EQ(level.getGoal(), 150);
             EXPECT_EQ(level.getExpert(), 0);
         }},
        {"rating start", "<level_time>60</level_time><min_goal>10</min_goal><rating_start>-1e9</rating_start>",
         samplePrices, outOfRange("rating_start", levelPath, "-1e9", "0"),
         [](cTestLevel& level) { EXPECT_EQ(level.getRating(), 0.0f); }},
        {"guest type", "<level_time>60</level_time><min_goal>10</min_goal>" + line(1, human(1, 9, 1, 0, 0, 0)),
         samplePrices, outOfRange("type", humanPath, "9", "0"),
         [](cTestLevel& level) { EXPECT_EQ(level.getScheduledCustomers(), 1); }},
        {"order type", "<level_time>60</level_time><min_goal>10</min_goal>" + line(1, human(1, 1, 1, 12, 0, 0)),
         samplePrices, outOfRange("order_2", humanPath, "12", "0 (no order)"),
         [](cTestLevel& level) { EXPECT_EQ(level.getScheduledCustomers(), 1); }},
        {"guests per line", "<level_time>60</level_time><min_goal>10</min_goal>" + line(1, crowd), samplePrices,
         outOfRange("Human_500", linePath, "", "nothing (a line seats 499 at most)"),
         [](cTestLevel& level) { EXPECT_EQ(level.getScheduledCustomers(), 499); }},
        {"rating combo count", "<level_time>60</level_time><min_goal>10</min_goal>",
         prices("count_rating=2", "count_rating=-2"),
         outOfRange("count_rating", "Config/o_price.ini [COMBO]", "-2", "0 (that kind pays 0)"),
         [](cTestLevel& level) { EXPECT_TRUE(level.getRatingBonus().empty()); }},
        {"take combo count", "<level_time>60</level_time><min_goal>10</min_goal>",
         prices("count_take=3", "count_take=1000"),
         outOfRange("count_take", "Config/o_price.ini [COMBO]", "1000", "100"),
         [](cTestLevel& level) { EXPECT_EQ(level.getCombo(comboTake).values.size(), 100u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeConfig("Config/o_price.ini", c.prices);
        writeLevels({common + (c.level.find("rating_start") == std::string::npos ? ratingStart : "") + c.level});
        cLogManager logs;
        logs.getChannel("game", true);
        startProfile(1);
        for (int run = 0; run < 2; ++run) {
            cTestLevel level;
            c.check(level);
        }
        EXPECT_EQ(count(log(), c.line), 1u) << log();
    }
}

// Every object of the room looks for the level's node: its absence is told once.
TEST_F(ReplacedValuesTest, AMissingLevelNodeIsLoggedOnce)
{
    writeBytes(data("Packs/1/pack.orp"), utf16Document("<pack><count_levels>1</count_levels></pack>"));
    restartEngine();
    cLogManager logs;
    logs.getChannel("game", true);
    startProfile(1);
    cTestLevel level;
    EXPECT_EQ(count(log(), "\" has no Level_1"), 1u) << log();
}

// Named as everywhere else even when a folder listing loaded the document in small letters.
TEST_F(ReplacedValuesTest, LevelCountIsCutToTheRecords)
{
    writeBytes(data("Packs/1/pack.orp"),
               utf16Document("<pack><count_levels>99</count_levels><Level_1><num_graphics_set>7</num_graphics_set>"
                             "</Level_1></pack>"));
    restartEngine();
    m_resources->load(cNarrowString("packs/1/pack.orp"), 11);
    cLogManager logs;
    logs.getChannel("game", true);
    startProfile(1);
    EXPECT_EQ(m_profile->getLevelCount(), 59);
    EXPECT_EQ(m_profile->getWorldSet(), 2);
    EXPECT_EQ(count(log(), outOfRange("count_levels", "Packs/1/pack.orp", "99", "59")), 1u) << log();
    EXPECT_EQ(count(log(), outOfRange("num_graphics_set", "Packs/1/pack.orp/Level_1", "7", "2")), 1u) << log();
}

} // namespace
