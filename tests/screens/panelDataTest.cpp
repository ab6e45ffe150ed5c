// The data check of the level panels: every file that their configuration
// and the two worlds' level texts name is in the sample data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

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
