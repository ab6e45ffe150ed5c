// Each source folder includes only its own layer and those below it:
// platform, engine, ui, game, restaurant, screens, minigame. gameexplorer
// stands on platform alone. app and tools may include every layer and tools;
// tests, bench and fuzz may include anything. No layer includes app, tools,
// tests, bench or fuzz.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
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

TEST(IncludeLayering, NoSourceIncludesALayerAboveItsOwn)
{
    const fs::path root = OVENRUSH_SOURCE_DIR;
    const std::regex includeLine(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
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
                const std::string fault = layerFault(from, match[1].str());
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
