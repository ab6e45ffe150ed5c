// The data check of the level panels: every file that their configuration
// and the two worlds' level texts name is in the sample data folder.
#include "startPanelWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(PanelData, EveryFileThePanelsNameIsThere)
{
    namespace fs = std::filesystem;
    const fs::path sample = OVENRUSH_BINARY_DIR "/app/Data";
    const std::regex named("\"([A-Za-z0-9_/.]+\\.(dds|png|vnf|ogg|ini))\"");
    size_t count = 0;
    for (const char* source : {"gm_status_panel.ini", "gm_start_panel.ini", "gm_continue_panel.ini",
                               "gm_try_again_panel.ini", "gm_esc_panel.ini", "world_1.ini", "world_2.ini"}) {
        std::ifstream in(fs::path(OVENRUSH_SOURCE_DIR) / "data/Config" / source);
        ASSERT_TRUE(in) << source;
        EXPECT_TRUE(fs::exists(sample / "Config" / source)) << source;
        std::stringstream text;
        text << in.rdbuf();
        const std::string lines = text.str();
        for (std::sregex_iterator it(lines.begin(), lines.end(), named), end; it != end; ++it, ++count)
            EXPECT_TRUE(fs::exists(sample / (*it)[1].str())) << (*it)[1].str() << " named in " << source;
    }
    EXPECT_GT(count, 100u);
    for (const char* name : {"Game/Interface/star01.dds", "sounds/game_interface/panel_appear.ogg",
                             "sounds/game_interface/panel_disappear.ogg", "sounds/game_interface/clock.ogg",
                             "sounds/game_interface/level_good.ogg", "sounds/game_interface/level_bad.ogg"})
        EXPECT_TRUE(fs::exists(sample / name)) << name;
}

// Every level of both worlds has its texts and its picture.
TEST(PanelData, EveryLevelOfBothWorldsHasATextAndAPicture)
{
    namespace fs = std::filesystem;
    for (int world : {1, 2}) {
        std::ifstream in(fs::path(OVENRUSH_SOURCE_DIR) / "data/Config" / ("world_" + std::to_string(world) + ".ini"));
        std::stringstream text;
        text << in.rdbuf();
        const std::string lines = text.str();
        for (int level = 1; level <= 25; ++level) {
            const std::string section = "[LEVEL_" + std::to_string(level) + "]";
            const size_t at = lines.find(section);
            ASSERT_NE(at, std::string::npos) << section;
            const std::string body = lines.substr(at, lines.find("\n[", at + 1) - at);
            EXPECT_NE(body.find("description_1=\""), std::string::npos) << world << " " << section;
            EXPECT_NE(body.find("picture=\""), std::string::npos) << world << " " << section;
        }
    }
}

} // namespace

namespace {

std::string readSource(const std::string& relative)
{
    std::ifstream in(std::filesystem::path(OVENRUSH_SOURCE_DIR) / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text between <tag> and </tag> (or [tag] and the next section) from `at` on.
std::string block(const std::string& text, const std::string& open, const std::string& close)
{
    const size_t at = text.find(open);
    if (at == std::string::npos)
        return {};
    const size_t end = text.find(close, at + open.size());
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

} // namespace

// A start panel names only dishes its level's guests order or whose machine
// stands in its room, and "N kinds of pizza" counts the pizzas they order.
TEST(PanelData, EveryStartTextNamesOnlyTheDishesOfItsLevel)
{
    // Order codes of the level documents: 1 drink, 2 cake, 3 coffee, 4 popcorn, 5 ice cream, 6-8 pizzas.
    const std::vector<std::pair<std::regex, std::vector<int>>> dishes = {
        {std::regex("drink", std::regex::icase), {1}},     {std::regex("cake", std::regex::icase), {2}},
        {std::regex("coffee", std::regex::icase), {3}},    {std::regex("popcorn", std::regex::icase), {4}},
        {std::regex("ice cream", std::regex::icase), {5}}, {std::regex("pizza", std::regex::icase), {6, 7, 8}},
    };
    // A machine that stands in the room before its guests come may be named.
    const std::map<int, std::string> machines = {{4, "is_popcorn_present"}};
    const std::regex kinds("(one|two|three) kinds? of pizza", std::regex::icase);
    const std::regex order("<order_[12]>([0-9]+)</order_[12]>");
    const std::regex description("description_[12]=\"([^\"]*)\"");
    for (int world : {1, 2}) {
        const std::string texts = readSource("data/Config/world_" + std::to_string(world) + ".ini");
        const std::string pack = readSource("data/Packs/" + std::to_string(world) + "/pack.orp");
        ASSERT_FALSE(texts.empty());
        ASSERT_FALSE(pack.empty());
        for (int level = 1; level <= 25; ++level) {
            SCOPED_TRACE("world " + std::to_string(world) + " level " + std::to_string(level));
            const std::string n = std::to_string(level);
            const std::string levelNode = block(pack, "<Level_" + n + ">", "</Level_" + n + ">");
            ASSERT_FALSE(levelNode.empty());
            std::set<int> ordered;
            for (std::sregex_iterator it(levelNode.begin(), levelNode.end(), order), end; it != end; ++it)
                ordered.insert(std::stoi((*it)[1].str()));
            const std::string section = block(texts, "[LEVEL_" + n + "]", "\n[");
            ASSERT_FALSE(section.empty());
            for (std::sregex_iterator it(section.begin(), section.end(), description), end; it != end; ++it) {
                // Line breaks are "/n" in the texts; a dish may stand across one.
                const std::string words = std::regex_replace((*it)[1].str(), std::regex("/n"), " ");
                for (const auto& [word, codes] : dishes) {
                    const bool named = std::regex_search(words, word);
                    const bool served = std::any_of(codes.begin(), codes.end(), [&](int c) {
                        const auto machine = machines.find(c);
                        return ordered.count(c) ||
                               (machine != machines.end() &&
                                levelNode.find("<" + machine->second + ">True") != std::string::npos);
                    });
                    EXPECT_TRUE(!named || served) << '"' << words << "\" names a dish nobody orders";
                }
                std::smatch count;
                if (std::regex_search(words, count, kinds)) {
                    const std::string number = count[1].str();
                    const size_t said = number == "one" ? 1 : number == "two" ? 2 : 3;
                    const size_t pizzas = ordered.count(6) + ordered.count(7) + ordered.count(8);
                    EXPECT_EQ(said, pizzas) << '"' << words << '"';
                }
            }
        }
    }
}

// A dish or a pizza (with the station that makes it) that a guest orders for
// the first time, or the second oven, in the order the levels are played, is
// named on that level's start panel; the first world's four lessons show
// theirs with hints. A station that stands idle brings nothing yet. Under the
// sea the ice cream comes in a second flavour, chocolate.
TEST(PanelData, WhatALevelBringsFirstIsNamedOnItsStartPanel)
{
    // What a level has, each with the word that names it: order codes (1 drink,
    // 2 cake, 3 coffee, 4 popcorn, 5 ice cream, 6-8 the three pizzas) and the
    // flag of the second oven.
    const std::vector<std::pair<std::string, std::string>> orders = {
        {"1", "drink"},     {"2", "cake"},  {"3", "coffee"}, {"4", "popcorn"},
        {"5", "ice cream"}, {"6", "pizza"}, {"7", "pizza"},  {"8", "pizza"}};
    const std::vector<std::pair<std::string, std::string>> flags = {{"is_two_oven", "oven"}};
    const std::regex order("<order_[12]>([0-9]+)</order_[12]>");
    std::set<std::string> met;
    size_t named = 0;
    for (int world : {1, 2}) {
        const std::string texts = readSource("data/Config/world_" + std::to_string(world) + ".ini");
        const std::string pack = readSource("data/Packs/" + std::to_string(world) + "/pack.orp");
        ASSERT_FALSE(texts.empty());
        ASSERT_FALSE(pack.empty());
        for (int level = 1; level <= 25; ++level) {
            SCOPED_TRACE("world " + std::to_string(world) + " level " + std::to_string(level));
            const std::string n = std::to_string(level);
            const std::string levelNode = block(pack, "<Level_" + n + ">", "</Level_" + n + ">");
            ASSERT_FALSE(levelNode.empty());
            // Each thing the level brings, with the word that must name it.
            std::vector<std::pair<std::string, std::string>> brings;
            for (std::sregex_iterator it(levelNode.begin(), levelNode.end(), order), end; it != end; ++it)
                for (const auto& [code, word] : orders)
                    if ((*it)[1].str() == code) {
                        // A dish and the station that makes it are one thing, told once.
                        brings.emplace_back(word == "pizza" ? "order " + code : word, word);
                        if (code == "5" && world == 2)
                            brings.emplace_back("chocolate", "chocolate");
                    }
            for (const auto& [flag, word] : flags)
                if (levelNode.find("<" + flag + ">True</" + flag + ">") != std::string::npos)
                    brings.emplace_back("second oven", word);
            const bool lesson = world == 1 && level <= 4;
            const std::string words = startPanelWords(texts, level);
            for (const auto& [thing, word] : brings) {
                if (!met.insert(thing).second || lesson)
                    continue;
                ++named;
                EXPECT_NE(words.find(word), std::string::npos) << thing << " comes first here, and the start panel (\""
                                                               << words << "\") never says \"" << word << '"';
            }
        }
    }
    EXPECT_GE(named, 3u) << "the second pizza, the second oven, chocolate and popcorn come after the lessons";
}

namespace {

int iniNumber(const std::string& text, const std::string& key)
{
    std::smatch value;
    const std::regex line("(^|\n)" + key + "=(-?[0-9]+)");
    return std::regex_search(text, value, line) ? std::stoi(value[2].str()) : 0;
}

} // namespace

// The start texts promise that each step of a combo pays more than the one
// before (orders taken, dishes served, bills collected in a row), and the
// minigame's start panel names every figure it scores by: both stay true to
// the figures they speak of.
TEST(PanelData, CombosAndTheBeltCostAreWhatTheTextsSay)
{
    const std::string prices = readSource("data/Config/o_price.ini");
    for (const char* kind : {"take", "deliver", "money"}) {
        SCOPED_TRACE(kind);
        const int count = iniNumber(prices, std::string("count_") + kind);
        ASSERT_GE(count, 2);
        for (int k = 2; k <= count; ++k)
            EXPECT_GT(iniNumber(prices, kind + std::string("_") + std::to_string(k)),
                      iniNumber(prices, kind + std::string("_") + std::to_string(k - 1)))
                << "step " << k;
    }
    // Every figure the minigame scores by, with its sign, and the run's multiplier.
    const std::string loop = readSource("data/Config/mg_loop.ini");
    const std::string panels = readSource("data/Config/mg_start_panels.ini");
    const std::string timed = std::regex_replace(block(panels, "[TIME]", "\n["), std::regex("/n"), " ");
    for (const char* key : {"penalty_conveyor", "penalty_pizza_miss", "penalty_pizza_alien_item"}) {
        const int value = iniNumber(loop, key);
        ASSERT_LT(value, 0) << key;
        EXPECT_NE(timed.find(std::to_string(value)), std::string::npos) << key << ": " << timed;
    }
    const int whole = iniNumber(loop, "bonus_pizza_complete");
    ASSERT_GT(whole, 0);
    EXPECT_NE(timed.find("+" + std::to_string(whole)), std::string::npos) << timed;
    for (int n = 1; n <= 3; ++n)
        EXPECT_NE(timed.find(std::to_string(iniNumber(loop, "score_" + std::to_string(n)))), std::string::npos) << n;
    EXPECT_NE(timed.find("x2"), std::string::npos) << "the same topping in a row multiplies: " << timed;
}
