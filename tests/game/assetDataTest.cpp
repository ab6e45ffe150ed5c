// The data check of the asset lists: every file that the registry's lists
// and sound lists name is in the sample data folder the build makes.
#include "engine/sound/cSoundManager.h"
#include "engine/sound/silentSoundManager.h"
#include "game/cAssetRegistry.h"
#include "game/cPlayerProfile.h"
#include "gameFixture.h"

#include <algorithm>
#include <filesystem>

using namespace gametest;

namespace {

using P = cPlayerProfile;

// Records the path of every sample and stream load instead of playing it, so the test can check
// the files that the sound lists name; nothing else of the silent manager is changed.
class cListedSounds : public cSilentSoundManager {
public:
    void loadSample(const cNarrowString& path, uint32_t, int32_t) override { paths.push_back(path.str()); }
    void loadStream(const cNarrowString& path, int32_t) override { paths.push_back(path.str()); }
    std::vector<std::string> paths;
};

class AssetDataTest : public GameDataTest {
protected:
    // The engine is stopped before the data folder variable is set and started after it, so the
    // restarted engine reads the sample data the build made; the common config file is removed
    // before that restart.
    void SetUp() override
    {
        GameDataTest::SetUp();
        stopEngine();
        std::filesystem::remove(common("config.ini"));
        m_env.set("OVENRUSH_DATA_DIR", OVENRUSH_BINARY_DIR "/app/Data");
        startEngine();
    }
    // An empty list fails on its own, so a collect that found nothing cannot pass by checking no
    // files; each missing path is reported with the label what.
    void expectListed(const cAssetList& list, const std::string& what)
    {
        EXPECT_FALSE(list.empty()) << "nothing listed for " << what;
        for (const cAssetEntry& entry : list)
            EXPECT_TRUE(m_files->exists(entry.path)) << entry.path.str() << " (" << what << ")";
    }
};

TEST_F(AssetDataTest, EveryWorldTextureOfEveryUpgradeLevelIsThere)
{
    cPlayerProfile profile(false, cNarrowString());
    cAssetRegistry registry;
    // Each field at its lowest and at its highest, in both worlds and in the
    // four tutorial levels (their hint pictures).
    for (int32_t level : {1, 2, 3, 4, 5, 26}) {
        for (bool highest : {false, true}) {
            // Fields are numbered from 1 up to and including cUpgradeInfo::count, so every field
            // is set on each pass.
            for (int field = 1; field <= cUpgradeInfo::count; ++field) {
                const cUpgradeInfo& info = cUpgradeInfo::get(field);
                profile.setUpgrade(field, highest ? info.maxValue : info.minValue);
            }
            // The level is set before the world is collected, because getWorldSet takes its world
            // from it.
            profile.locateLevel(level);
            // Releasing the game clears what the registry last collected, so each pass's list is
            // gathered from nothing.
            registry.releaseGame();
            cAssetList list;
            registry.collectWorld(profile.getWorldSet(), list);
            expectListed(list, "level " + std::to_string(level) + (highest ? ", highest" : ", lowest"));
        }
    }
    // The middle looks that neither end reaches.
    for (int32_t value : {2, 3}) {
        // After the first loop every field stands at its maximum (its last pass is level 26 with
        // highest set); only these five stations are lowered to 2 and then to 3.
        for (int field :
             {P::refrigeratorLevel, P::cakeStationLevel, P::coffeeStationLevel, P::popcornStationLevel, P::ovenLevel})
            profile.setUpgrade(field, value);
        for (int32_t level : {1, 26}) {
            profile.locateLevel(level);
            registry.releaseGame();
            cAssetList list;
            registry.collectWorld(profile.getWorldSet(), list);
            expectListed(list, "stations at " + std::to_string(value));
        }
    }
}

TEST_F(AssetDataTest, TheGroupsFixedFilesAndTheLoadingScreensAreThere)
{
    for (const char* path :
         {"Game/Interface/expert_medal.dds", "Game/Interface/star01.dds", "Game/Worlds/Common/Items/nothing.dds",
          "Game/Worlds/Common/Items/money_gold.dds", "Game/Worlds/Common/Items/money_silver.dds",
          "Menu/Surfaces/panel.dds", "Game/Interface/Surfaces/status_panel/cash.dds", "Menu/Buttons/button.dds",
          "Menu/Buttons/button_l_dis.dds", "Menu/Buttons/button_r_a.dds", "Menu/Surfaces/loading.dds",
          "Menu/Surfaces/loading_progress.dds", "Menu/Surfaces/background1.dds", "Menu/Surfaces/logo.dds",
          "Menu/Cloud/cloud.png"})
        EXPECT_TRUE(m_files->exists(path)) << path;
}

TEST_F(AssetDataTest, EverySoundOfTheFiveListsIsThere)
{
    cAssetRegistry registry;
    registry.loadConfig();
    cListedSounds sounds;
    for (const char* list : {"menu", "game_interface", "game", "mini_game", "shop"})
        registry.readSoundList(std::string("Config/sounds_") + list + ".ini");
    // At least 50 paths are required, so lists that are read but yield next to nothing fail.
    EXPECT_GE(sounds.paths.size(), 50u);
    for (const std::string& path : sounds.paths)
        EXPECT_TRUE(m_files->exists(path)) << path;
    // The game object plays these by name: a sound left off the lists is never loaded and stays silent.
    for (const char* path : {"sounds/menu/main_menu.ogg", "sounds/game_interface/cheat.ogg"})
        EXPECT_NE(std::find(sounds.paths.begin(), sounds.paths.end(), path), sounds.paths.end()) << path;
}

} // namespace
