/*
 * Writes every data file in SetUp before startEngine creates the file, resource and settings
 * managers over the Data root, so the managers first read a complete folder. SetUp and TearDown
 * are paired: the managers are destroyed in reverse order of creation, and only then are the sleep
 * and clock hooks cleared. data() and common() turn a relative path into one under the data root
 * or the shared root.
 */
#pragma once
// A data folder with settings and two level documents (25 and 30 levels),
// the shared and per-user roots in a temporary folder, and the engine
// managers the data layer reads through. Sleeps and the local clock are
// taken over for the test's duration.
#include "engine/core/resourceKinds.h"
#include "engine/files/testRoots.h"
#include "engine/resources/cResourceInterface.h"
#include "engine/resources/cResourceManager.h"
#include "engine/settings/cSettingsManager.h"
#include "engine/storage/cFileManager.h"
#include "engine/storage/fileManagerFixture.h"
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gametest {

using filetest::readBytes;
using filetest::writeBytes;

// A level document in the game's form: UTF-16LE XML with a byte-order mark.
inline std::string levelDocument(int levels, int graphicsSet)
{
    // The count element comes first, then one Level_n element per level. For example,
    // levelDocument(2, 1) yields count_levels 2 and then Level_1 and Level_2, each with
    // num_graphics_set 1.
    std::string text = "<pack>\n  <count_levels>" + std::to_string(levels) + "</count_levels>\n";
    for (int n = 1; n <= levels; ++n)
        text += "  <Level_" + std::to_string(n) + "><num_graphics_set>" + std::to_string(graphicsSet) +
                "</num_graphics_set></Level_" + std::to_string(n) + ">\n";
    text += "</pack>\n";
    // The two byte-order-mark bytes are added after the UTF-8 to wide to UTF-16 to bytes
    // conversion, so they are not converted again.
    return "\xFF\xFE" + utf16ToBytes(wideToUtf16(utf8ToWide(text)));
}

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This replaces the whole file. Any test that later rewrites config.ini keeps only the
        // keys it writes itself.
        writeBytes(data("Config/config.ini"), filetest::iniBytes("[Game]\napp_folder=\"Oven Rush\"\n"
                                                                 "[Sound]\nmusic_volume=70\nsound_volume=60\n"
                                                                 "[Statistics]\nuse=1\nrating_time_step=5\n"));
        // The game reads its five sound lists at start; these list nothing.
        for (const char* list : {"menu", "game_interface", "game", "mini_game", "shop"})
            writeBytes(data(std::string("Config/sounds_") + list + ".ini"), filetest::iniBytes("[SOUND_1]\n"));
        // The game object reads these at start and on its first state entries.
        writeBytes(data("Config/cursor.ini"), filetest::iniBytes("[NORMAL]\npicture=Menu/Cursor/normal.png\n"));
        writeBytes(data("Config/music.ini"),
                   filetest::iniBytes("[MUSIC]\nmainmenu=menu\nminigame=mg\ngame=\"a b c\"\n"
                                      "music_menu=sounds/music/menu.ogg\nmusic_mg=sounds/music/mg.ogg\n"
                                      "music_a=sounds/music/a.ogg\nmusic_b=sounds/music/b.ogg\n"
                                      "music_c=sounds/music/c.ogg\n"));
        writeBytes(data("Config/logo.ini"), filetest::iniBytes("[COMMON]\nLogoSpeedAppear=0.5\n"
                                                               "LogoSpeedDisappear=0.5\n[Logo_1]\n"
                                                               "path=Menu/Custom/logo1.png\nsleep_sec=1\n"));
        writeBytes(data("Config/comics.ini"),
                   filetest::iniBytes("[COMICS_1]\npicture_1=Menu/Comics/c1_1.png\nposition_1=0,0\n"
                                      "[COMICS_2]\npicture_1=Menu/Comics/c2_1.png\n"
                                      "[COMICS_3]\npicture_1=Menu/Comics/c3_1.png\n"));
        // Every level in a pack carries that pack's graphics set number, 1 or 2.
        writeBytes(data("Packs/1/pack.orp"), levelDocument(25, 1));
        writeBytes(data("Packs/2/pack.orp"), levelDocument(30, 2));
        // The lambda captures this, so the hook must be cleared in TearDown while the fixture
        // still exists. Sleeps are appended in the order the code asks for them.
        platform::setSleepSource([this](uint32_t ms) { m_sleeps.push_back(ms); });
        // The clock hook returns the same moment on every call, so code that reads the local time
        // sees one fixed value throughout the test.
        platform::setLocalTimeSource([] {
            platform::LocalTime t;
            t.year = 2026;
            t.month = 12;
            t.day = 7;
            t.hour = 23;
            t.minute = 5;
            return t;
        });
        startEngine();
    }
    void TearDown() override
    {
        // The managers stop first, while the platform hooks are still in place.
        stopEngine();
        platform::setSleepSource(nullptr);
        platform::setLocalTimeSource(nullptr);
    }

    void startEngine()
    {
        // The file manager is rooted at the Data folder written in SetUp, so the relative paths
        // that data() builds are the ones it resolves.
        m_files = std::make_unique<cFileManager>(cNarrowString(m_folder / "Data"), cNarrowString("qrf"));
        m_resources = std::make_unique<cResourceManager>();
        registerDocumentKinds(*m_resources);
        // The .orp pack files written in SetUp are mapped to the document kind, in addition to the
        // kinds that registerDocumentKinds adds.
        m_resources->registerExtension("orp", resourceDocument);
        m_settings = std::make_unique<cSettingsManager>();
    }
    void stopEngine()
    {
        // Reverse of the creation order in startEngine: settings, then resources, then files.
        m_settings.reset();
        m_resources.reset();
        m_files.reset();
    }

    std::string data(const std::string& relative) const { return m_folder.data(relative); }
    std::string common(const std::string& relative) const { return m_folder.common(relative); }

    filetest::cTestRoots m_folder;
    // Bound after m_folder is built, so it depends on m_folder being declared before it.
    filetest::cEnvironment& m_env = m_folder.environment();
    std::vector<uint32_t> m_sleeps;
    std::unique_ptr<cFileManager> m_files;
    std::unique_ptr<cResourceManager> m_resources;
    std::unique_ptr<cSettingsManager> m_settings;
};

} // namespace gametest
