// Each source folder includes only its own layer and those below it, in the
// order the top CMakeLists.txt adds them (OVENRUSH_FOLDERS), which is read
// from there. gameexplorer stands on platform alone; tests, bench and fuzz,
// added apart from that list, stand above it all and may include anything. Nothing above
// engine (ui up to app) includes platform/gpu: the engine alone draws through the device.
// Inside platform, engine and restaurant the subfolders keep the same rule by
// the order their lists give (platform's in the top list, the others in their
// own CMakeLists.txt); every engine folder is listed, and none
// grows past a glance.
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

std::string topFolder(const std::string& path)
{
    return path.substr(0, path.find('/'));
}

// The words of `set(variable ...)` in a folder's CMakeLists.txt (its first
// such list, comments skipped); empty when it is not found.
std::vector<std::string> listedFolders(const char* folder, const std::string& variable)
{
    std::ifstream in(fs::path(OVENRUSH_SOURCE_DIR) / folder / "CMakeLists.txt");
    const std::string text = std::regex_replace(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), std::regex("#[^\n]*"), "");
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(R"(set\()" + variable + R"(\s([^)$]*)\))")))
        return {};
    std::istringstream words(match[1].str());
    std::vector<std::string> order;
    for (std::string word; words >> word;)
        order.push_back(word);
    return order;
}

// Rank of each top-level folder: its first place in the folder list; empty when the list is
// not found.
std::map<std::string, int> layerRanks()
{
    const std::vector<std::string> folders = listedFolders(".", "OVENRUSH_FOLDERS");
    if (folders.empty())
        return {};
    std::map<std::string, int> ranks;
    int next = 0;
    for (const std::string& folder : folders)
        if (ranks.emplace(topFolder(folder), next).second)
            ++next;
    for (const char* top : {"tests", "bench", "fuzz"})
        ranks.emplace(top, next);
    return ranks;
}

// gameexplorer has its own rule besides its rank.
const std::map<std::string, int> g_ranks = layerRanks();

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
    if (target == "gameexplorer" && source != "gameexplorer" && sourceRank < g_ranks.at("app"))
        return "only gameexplorer's programs and tests include it";
    if (targetRank > sourceRank)
        return target + " lies above " + source;
    // The device's own library stays under the engine, which alone draws through it.
    if (included.rfind("platform/gpu/", 0) == 0 && sourceRank > g_ranks.at("engine") &&
        sourceRank <= g_ranks.at("app") && source != "gameexplorer")
        return "nothing above engine reaches platform/gpu";
    return {};
}

// The layers that keep an order inside them, with their subfolders lowest
// first as their CMakeLists.txt lists them.
struct cSubOrder {
    std::string layer;
    std::vector<std::string> folders;
};

std::vector<cSubOrder> subOrders()
{
    // The platform's libraries stand in the top list, lowest first, as platform/<name>.
    cSubOrder platform{"platform", {}};
    for (const std::string& folder : listedFolders(".", "OVENRUSH_FOLDERS"))
        if (folder.rfind("platform/", 0) == 0)
            platform.folders.push_back(folder.substr(std::string("platform/").size()));
    return {platform,
            {"engine", listedFolders("engine", "OVENRUSH_ENGINE_FOLDERS")},
            {"restaurant", listedFolders("restaurant", "OVENRUSH_RESTAURANT_FOLDERS")}};
}

// Why a file inside the layer may not include another one there, or empty.
std::string subFolderFault(const std::string& from, const std::string& included, const cSubOrder& order)
{
    const std::string prefix = order.layer + "/";
    if (from.rfind(prefix, 0) != 0 || included.rfind(prefix, 0) != 0)
        return {};
    const auto rank = [&](const std::string& path) {
        const std::string folder = topFolder(path.substr(prefix.size()));
        return std::find(order.folders.begin(), order.folders.end(), folder) - order.folders.begin();
    };
    if (rank(included) > rank(from))
        return topFolder(included.substr(prefix.size())) + " lies above " + topFolder(from.substr(prefix.size())) +
               " in " + order.layer;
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
        {"platform/fs/a.cpp", "platform/text/utf.h", true},
        {"platform/fs/a.cpp", "gameexplorer/winshell/text.h", false},
        {"gameexplorer/winshell/a.cpp", "platform/fs/safeFiles.h", true},
        {"platform/fs/a.cpp", "engine/base/cString.h", false},
        {"engine/core/a.h", "engine/graphics/cGraphics.h", true},
        {"engine/core/a.h", "ui/cPicture.h", false},
        {"ui/a.cpp", "engine/scene/cObject.h", true},
        {"engine/graphics/a.cpp", "platform/gpu/cTextureMaker.h", true},
        {"ui/a.cpp", "platform/gpu/cTexture.h", false},
        {"game/cAssetRegistry.cpp", "platform/gpu/cTextureMaker.h", false},
        {"screens/a.cpp", "platform/gpu/a.h", false},
        {"app/main.cpp", "platform/gpu/cDevice.h", false},
        {"game/a.cpp", "platform/clock/clock.h", true},
        {"tools/a.cpp", "platform/gpu/imageDecoders.h", true},
        {"tests/game/a.cpp", "platform/gpu/cTexture.h", true},
        {"game/a.cpp", "restaurant/level/a.h", false},
        {"restaurant/level/a.cpp", "restaurant/characters/a.h", true},
        {"minigame/a.cpp", "screens/a.h", true},
        {"screens/a.cpp", "minigame/a.h", false},
        {"gameexplorer/a.cpp", "platform/fs/a.h", true},
        {"gameexplorer/a.cpp", "engine/base/utf.h", false},
        {"engine/core/a.cpp", "gameexplorer/a.h", false},
        {"engine/core/a.cpp", "tools/cPackWriter.h", false},
        {"ui/a.cpp", "tests/a.h", false},
        {"app/main.cpp", "game/a.h", true},
        {"app/main.cpp", "tests/a.h", false},
        {"app/main.cpp", "tools/cPackWriter.h", false},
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

TEST(IncludeLayering, SubfoldersKeepTheirListedOrder)
{
    const cSubOrder order = {"restaurant", {"objects", "effects", "level"}};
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
        EXPECT_EQ(subFolderFault(c.from, c.included, order).empty(), c.allowed) << c.from << " includes " << c.included;
    // The platform's order comes from the top list: the device lies under the presenter.
    const cSubOrder platform = subOrders().front();
    EXPECT_FALSE(subFolderFault("platform/gpu/cDevice.cpp", "platform/present/cPresenter.h", platform).empty());
    EXPECT_TRUE(subFolderFault("platform/present/cPresenter.cpp", "platform/gpu/cDevice.h", platform).empty());
    for (const cSubOrder& listed : subOrders())
        EXPECT_GE(listed.folders.size(), 2u) << "no folders of " << listed.layer << " are listed";
}

TEST(IncludeLayering, EveryEngineFolderIsListedAndSmall)
{
    constexpr size_t mostFiles = 30;
    const std::vector<std::string> listed = listedFolders("engine", "OVENRUSH_ENGINE_FOLDERS");
    for (const auto& entry : fs::directory_iterator(fs::path(OVENRUSH_SOURCE_DIR) / "engine")) {
        if (!entry.is_directory())
            continue;
        const std::string folder = entry.path().filename().string();
        EXPECT_NE(std::find(listed.begin(), listed.end(), folder), listed.end())
            << "engine/" << folder << " is not in OVENRUSH_ENGINE_FOLDERS";
        const auto files = std::distance(fs::directory_iterator(entry.path()), fs::directory_iterator());
        EXPECT_LE(static_cast<size_t>(files), mostFiles) << "engine/" << folder << " holds " << files << " files";
    }
}

// The name an include line names, empty for any other line. Read by hand: a regular expression
// over every line of the tree took most of this test's time under the sanitizers.
std::string includedName(const std::string& line)
{
    const auto skipSpace = [&](size_t at) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        return at;
    };
    size_t at = skipSpace(0);
    if (at >= line.size() || line[at] != '#')
        return {};
    at = skipSpace(at + 1);
    if (line.compare(at, 7, "include") != 0)
        return {};
    at = skipSpace(at + 7);
    if (at >= line.size() || (line[at] != '"' && line[at] != '<'))
        return {};
    const size_t end = line.find_first_of("\">", at + 1);
    return end == std::string::npos || end == at + 1 ? std::string() : line.substr(at + 1, end - at - 1);
}

TEST(IncludeLayering, IncludeLinesAreReadAsTheCompilerReadsThem)
{
    EXPECT_EQ(includedName("#include \"engine/base/cPoint.h\""), "engine/base/cPoint.h");
    EXPECT_EQ(includedName("  #  include <SDL2/SDL.h> // the window"), "SDL2/SDL.h");
    EXPECT_EQ(includedName("\t#include\t\"ui/cWidget.h\""), "ui/cWidget.h");
    EXPECT_EQ(includedName("// #include \"app/cApp.h\""), "");
    EXPECT_EQ(includedName("#define include \"x\""), "");
    EXPECT_EQ(includedName("#include \""), "");
    EXPECT_EQ(includedName("#include \"\""), "");
}

TEST(IncludeLayering, NoSourceIncludesALayerAboveItsOwn)
{
    const fs::path root = OVENRUSH_SOURCE_DIR;
    const std::vector<cSubOrder> orders = subOrders();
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
                const std::string included = includedName(line);
                if (included.empty())
                    continue;
                std::string fault = layerFault(from, included);
                for (const cSubOrder& order : orders)
                    if (fault.empty())
                        fault = subFolderFault(from, included, order);
                if (!fault.empty())
                    faults.push_back(from + ":" + std::to_string(number) + ": " + included + " (" + fault + ")");
            }
        }
    }
    EXPECT_GT(files, 100u) << "the source tree was not found under " << root;
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

} // namespace
