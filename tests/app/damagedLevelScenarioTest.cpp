// The game started on a level document that names no usable world: the
// level still opens on pictures that were loaded, and one without its node
// waits for the player to leave it.
#include "levelScenario.h"

#include "engine/storage/fileManagerFixture.h"

#include <filesystem>
#include <unistd.h>

namespace {

using scenario::LevelScenario;

std::string utf16Document(const std::string& utf8)
{
    return "\xFF\xFE" + utf16ToBytes(wideToUtf16(utf8ToWide(utf8)));
}

struct cDamagedLevel {
    const char* what;
    // Empty: no file at all.
    std::string document;
    bool nodeFound;
};

void PrintTo(const cDamagedLevel& c, std::ostream* out)
{
    *out << c.what;
}

class DamagedLevelScenario : public LevelScenario, public ::testing::WithParamInterface<cDamagedLevel> {};

TEST_P(DamagedLevelScenario, TheLevelOpensInTheSecondWorld)
{
    const cDamagedLevel& c = GetParam();
    // The resource manager takes names in lower case: so is this folder's.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ovenrush-damaged-level-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "levels.orp").string();
    if (!c.document.empty())
        filetest::writeBytes(path, c.document);
    m_startArgument = path;
    placeQuickSettings();
    ASSERT_TRUE(start());
    ASSERT_TRUE(runUntil(
        [&] {
            const cStartPanel* panel = state() ? state()->getStartPanel() : nullptr;
            return panel && panel->isVisible() && panel->getStep() == nullptr;
        },
        900));
    EXPECT_EQ(getPlayerProfile()->getWorldSet(), 2);
    EXPECT_EQ(state()->getWorld(), 2);
    ASSERT_NE(level(), nullptr);
    if (!c.nodeFound) {
        if (c.document.empty()) {
            EXPECT_TRUE(logHas("level document \"" + path + "\" cannot be read"));
        }
        // Past the start panel, and long after any level would have ended:
        // a minute of play in the timer's longest steps.
        pressPanelButton(state()->getStartPanel()->getButton());
        m_frameMs = 1000.0 / 15.0;
        frame(15 * 60);
        m_frameMs = 1000.0 / 60.0;
        EXPECT_FALSE(state()->isLevelOver()) << "a level without its node waits to be left";
    }
    stop();
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, DamagedLevelScenario,
    ::testing::Values(
        cDamagedLevel{
            "setSeven",
            utf16Document("<pack><count_levels>1</count_levels><Level_1><num_graphics_set>7</num_graphics_set>"
                          "<level_time>30</level_time></Level_1></pack>"),
            true},
        cDamagedLevel{"setMissing",
                      utf16Document("<pack><count_levels>1</count_levels><Level_1><level_time>30</level_time>"
                                    "</Level_1></pack>"),
                      true},
        cDamagedLevel{"nodeMissing", utf16Document("<pack><count_levels>1</count_levels></pack>"), false},
        cDamagedLevel{"documentMissing", std::string(), false}),
    [](const ::testing::TestParamInfo<cDamagedLevel>& info) { return std::string(info.param.what); });

} // namespace
