// Each source folder includes only its own layer and those below it:
// platform, engine, ui, game, restaurant, screens, minigame. gameexplorer
// stands on platform alone. app and tools may include every layer and tools;
// tests, bench and fuzz may include anything. No layer includes app, tools,
// tests, bench or fuzz. Inside restaurant the subfolders keep the same rule
// by the order restaurant's CMakeLists.txt lists them in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Rank of a top-level folder; gameexplorer has its own rule.
const std::map<std::string, int> g_ranks = {
    {"platform", 0},     {"engine", 1}, {"ui", 2},    {"game", 3},  {"restaurant", 4}, {"screens", 5}, {"minigame", 6},
    {"gameexplorer", 1}, {"app", 7},    {"tools", 7}, {"tests", 8}, {"bench", 8},      {"fuzz", 8},
};

std::string topFolder(const std::string& path)
{
    return path.substr(0, path.find('/'));
}

// Why the file at `from` may not include `included` (both relative to the
// source root), or empty when it may. Includes that name no folder of ours
// (a neighbour header, a library) are not ours to judge.
std::string layerFault(const std::string& from, const std::string& included)
{
    const std::string source = topFolder(from), target = topFolder(included);
    if (included.find('/') == std::string::npos || !g_ranks.count(target) || !g_ranks.count(source))
        return {};
    const int sourceRank = g_ranks.at(source), targetRank = g_ranks.at(target);
    if (source == "gameexplorer" && target != "platform" && target != "gameexplorer")
        return "gameexplorer stands on platform alone";
    if (target == "gameexplorer" && source != "gameexplorer" && sourceRank < 7)
        return "only gameexplorer's programs and tests include it";
    if (targetRank > sourceRank)
        return target + " lies above " + source;
    return {};
}

// restaurant's subfolders, lowest first, as its CMakeLists.txt lists them.
std::vector<std::string> restaurantOrder()
{
    std::ifstream in(fs::path(OVENRUSH_SOURCE_DIR) / "restaurant" / "CMakeLists.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(R"(set\(OVENRUSH_RESTAURANT_FOLDERS([^)]*)\))")))
        return {};
    std::istringstream words(match[1].str());
    std::vector<std::string> order;
    for (std::string word; words >> word;)
        order.push_back(word);
    return order;
}

// Why a file inside restaurant may not include another one there, or empty.
std::string restaurantFault(const std::string& from, const std::string& included,
                            const std::vector<std::string>& order)
{
    const std::string prefix = "restaurant/";
    if (from.rfind(prefix, 0) != 0 || included.rfind(prefix, 0) != 0)
        return {};
    const auto rank = [&](const std::string& path) {
        const std::string folder = topFolder(path.substr(prefix.size()));
        return std::find(order.begin(), order.end(), folder) - order.begin();
    };
    if (rank(included) > rank(from))
        return topFolder(included.substr(prefix.size())) + " lies above " + topFolder(from.substr(prefix.size())) +
               " in restaurant";
    return {};
}

TEST(IncludeLayering, TheRuleItself)
{
    struct Case {
        const char* from;
        const char* included;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/fs/a.cpp", "platform/winshell/text.h", true},
        {"platform/fs/a.cpp", "engine/core/cString.h", false},
        {"engine/core/a.h", "engine/devices/cGraphics.h", true},
        {"engine/core/a.h", "ui/cPicture.h", false},
        {"ui/a.cpp", "engine/core/cObject.h", true},
        {"game/a.cpp", "restaurant/level/a.h", false},
        {"restaurant/characters/a.cpp", "restaurant/level/a.h", true},
        {"minigame/a.cpp", "screens/a.h", true},
        {"screens/a.cpp", "minigame/a.h", false},
        {"gameexplorer/a.cpp", "platform/fs/a.h", true},
        {"gameexplorer/a.cpp", "engine/core/utf.h", false},
        {"engine/core/a.cpp", "gameexplorer/a.h", false},
        {"engine/core/a.cpp", "tools/cPackWriter.h", false},
        {"ui/a.cpp", "tests/a.h", false},
        {"app/main.cpp", "game/a.h", true},
        {"app/main.cpp", "tests/a.h", false},
        {"tools/a.cpp", "engine/core/a.h", true},
        {"tests/ui/a.cpp", "tools/cPackWriter.h", true},
        {"fuzz/a.cpp", "tests/a.h", true},
        {"fuzz/a.cpp", "gameexplorer/a.h", true},
        {"platform/fs/a.cpp", "fileHelpers.h", true},
        {"platform/fs/a.cpp", "tinyxml2/tinyxml2.h", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layerFault(c.from, c.included).empty(), c.allowed) << c.from << " includes " << c.included;
}

TEST(IncludeLayering, TheRestaurantSubfoldersByTheirListedOrder)
{
    const std::vector<std::string> order = {"objects", "effects", "level"};
    struct Case {
        const char* from;
        const char* included;
        bool allowed;
    };
    const Case cases[] = {
        {"restaurant/level/a.cpp", "restaurant/objects/a.h", true},
        {"restaurant/effects/a.cpp", "restaurant/effects/b.h", true},
        {"restaurant/objects/a.cpp", "restaurant/effects/a.h", false},
        {"restaurant/effects/a.h", "restaurant/level/a.h", false},
        {"restaurant/objects/a.cpp", "restaurant/unlisted/a.h", false},
        {"screens/a.cpp", "restaurant/level/a.h", true},
        {"tests/restaurant/objects/a.cpp", "restaurant/level/a.h", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(restaurantFault(c.from, c.included, order).empty(), c.allowed) << c.from << " includes " << c.included;
    EXPECT_GE(restaurantOrder().size(), 2u) << "restaurant/CMakeLists.txt lists no OVENRUSH_RESTAURANT_FOLDERS";
}

TEST(IncludeLayering, NoSourceIncludesALayerAboveItsOwn)
{
    const fs::path root = OVENRUSH_SOURCE_DIR;
    const std::regex includeLine(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    const std::vector<std::string> subOrder = restaurantOrder();
    std::vector<std::string> faults;
    size_t files = 0;
    for (const auto& [top, rank] : g_ranks) {
        if (!fs::is_directory(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp" && extension != ".c"))
                continue;
            ++files;
            const std::string from = entry.path().lexically_relative(root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, includeLine))
                    continue;
                std::string fault = layerFault(from, match[1].str());
                if (fault.empty())
                    fault = restaurantFault(from, match[1].str(), subOrder);
                if (!fault.empty())
                    faults.push_back(from + ":" + std::to_string(number) + ": " + match[1].str() + " (" + fault + ")");
            }
        }
    }
    EXPECT_GT(files, 100u) << "the source tree was not found under " << root;
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

} // namespace
