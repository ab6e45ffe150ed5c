#include "assetFixture.h"
#include "engine/config/cConfigSection.h"
#include "engine/log/cLogManager.h"
#include "engine/models/cModelServices.h"
#include "engine/sound/cSoundManager.h"
#include "engine/sound/silentSoundManager.h"
#include "game/cGame.h"
#include "game/cLoadingScreen.h"

#include <optional>
#include <set>
#include <string>

using namespace assettest;

namespace {

using P = cPlayerProfile;

class AssetRegistryTest : public AssetTest {
protected:
    void writeData() override
    {
        gametest::writeBytes(
            data("Config/sounds_test.ini"),
            filetest::iniBytes("[SOUND_1]\nsound=sounds/game/trash.ogg\nvolume=30\nchanells=2\n"
                               "[SOUND_2]\nsound=\"sounds/music/loop.ogg extra\"\nstreaming=1\nchanells=2\n"
                               "[SOUND_3]\nsound=sounds/game/bell.ogg\nvolume=loud\n"
                               "[SOUND_5]\nsound=sounds/game/never.ogg\n"));
        gametest::writeBytes(data("Config/sounds_crowded.ini"),
                             filetest::iniBytes("[SOUND_1]\nsound=sounds/game/a.ogg\nchanells=0\n"
                                                "[SOUND_2]\nsound=sounds/game/b.ogg\nchanells=25\n"
                                                "[SOUND_3]\nsound=sounds/game/c.ogg\nchanells=10\n"));
    }

    // Each group's folders hold one file, so that a scene's group is not empty.
    void writeGroupFolders()
    {
        for (const char* file :
             {"Game/Characters/waiter.dds", "Game/Effects/star.dds", "Game/Interface/Buttons/pause.dds",
              "Game/Interface/Surfaces/status.dds", "Menu/Surfaces/loading.dds", "Menu/Surfaces/loading_progress.dds",
              "Menu/Surfaces/background1.dds", "Menu/Surfaces/logo.dds", "Shop/board.dds"})
            touch(file);
    }
};

TEST_F(AssetRegistryTest, ASecondRegistryIsRefused)
{
    try {
        cAssetRegistry second;
        FAIL();
    } catch (const cAlreadyExists& error) {
        EXPECT_STREQ(error.what(), "Object already exist.");
    }
    EXPECT_EQ(getAssetRegistry(), m_registry.get());
}

TEST_F(AssetRegistryTest, TheSameProfileTwiceLoadsAndUnloadsNothing)
{
    m_registry->loadWorld(1, false);
    EXPECT_EQ(resources().callsStarting("load ").size(), 61u);
    resources().calls.clear();
    m_registry->loadWorld(1, false);
    EXPECT_TRUE(resources().calls.empty());
    EXPECT_EQ(m_registry->getWorldLoaded().size(), 61u);
}

// Two levels in a row: the level switch frees the scene groups but keeps the
// game interface and the world, and the world loads only its difference.
TEST_F(AssetRegistryTest, TheNextLevelLoadsOnlyTheChangedTexturesAndUnloadsTheStaleOnes)
{
    writeGroupFolders();
    m_registry->loadGameInterface(1);
    EXPECT_EQ(resources().groupOf("Game/Worlds/1/oven/open101.dds"), 14);
    EXPECT_EQ(resources().groupOf("Game/Interface/star01.dds"), 13);
    EXPECT_EQ(resources().groupOf("Game/Characters/waiter.dds"), 13);

    // Level 2 after buying the second coffee machine and the third oven.
    resources().calls.clear();
    m_profile->locateLevel(2);
    m_profile->setUpgrade<P::coffeeStationLevel>(3);
    m_profile->setUpgrade<P::ovenLevel>(3);
    for (int group : {12, 15, 16, 17, 18})
        resources().releaseGroup(group);
    m_registry->loadGameInterface(1);

    std::vector<std::string> worldLoads;
    for (const std::string& call : resources().callsStarting("load "))
        if (call.size() > 3 && call.compare(call.size() - 3, 3, " 14") == 0)
            worldLoads.push_back(call);
    const std::string w = "load Game/Worlds/1/", c = "load Game/Worlds/Common/", h = "load Game/Interface/Hints/";
    std::vector<std::string> expected;
    for (int n = 1; n <= 5; ++n)
        expected.push_back(h + "2hint0" + std::to_string(n) + ".dds 14");
    for (const char* name : {"coffee_station/stand03", "coffee_station/work03", "coffee_station/glow03"})
        expected.push_back(w + name + ".dds 14");
    expected.push_back(c + "cloud_items/coffee02.dds 14");
    expected.push_back(c + "items/coffee02.dds 14");
    for (const char* name : {"open301", "progress301", "work301", "open201", "progress201", "work201"})
        expected.push_back(w + "oven/" + name + ".dds 14");
    EXPECT_EQ(worldLoads, expected);

    std::vector<std::string> unloads = resources().callsStarting("unload Game/");
    std::vector<std::string> expectedUnloads;
    for (int n = 1; n <= 8; ++n)
        expectedUnloads.push_back("unload Game/Interface/Hints/1hint0" + std::to_string(n) + ".dds");
    for (const char* name :
         {"Worlds/1/coffee_station/stand01", "Worlds/1/coffee_station/work01", "Worlds/1/coffee_station/glow01",
          "Worlds/Common/cloud_items/coffee01", "Worlds/Common/items/coffee01"})
        expectedUnloads.push_back(std::string("unload Game/") + name + ".dds");
    EXPECT_EQ(unloads, expectedUnloads);
    for (const std::string& call : expectedUnloads)
        EXPECT_FALSE(resources().isLoaded(call.substr(7))) << call;
    EXPECT_TRUE(resources().isLoaded("Game/Interface/Hints/hint_arrow.dds")) << "wanted by both levels";
    EXPECT_TRUE(resources().callsStarting("release").size() == 5u) << "13 and 14 stay";
}

TEST_F(AssetRegistryTest, StaleTexturesGoWhateverLetterCaseTheirNamesCarry)
{
    m_registry->loadWorld(2, false);
    ASSERT_TRUE(resources().isLoaded("game/worlds/2/interior/room/water01.dds"));
    m_profile->setUpgrade<P::world2StaircaseLevel>(2);
    m_registry->loadWorld(2, false);
    EXPECT_FALSE(resources().isLoaded("Game/Worlds/2/interior/room/water_drop.dds"));
    EXPECT_FALSE(resources().isLoaded("Game/Worlds/2/interior/room/stairs01.dds"));
    EXPECT_TRUE(resources().isLoaded("Game/Worlds/2/Interior/Room/water01.dds"));

    // Into the other world: nothing of the first stays behind.
    m_registry->loadWorld(1, false);
    for (const char* name : {"game/worlds/2/interior/room/water01.dds", "game/worlds/2/oven/open101.dds"})
        EXPECT_FALSE(resources().isLoaded(name)) << name;
    EXPECT_EQ(resources().groupOf("Game/Worlds/Common/items/drink01.dds"), 14) << "shared by both worlds";
}

TEST_F(AssetRegistryTest, ReleasingTheGameForgetsTheWorldSoItLoadsWholeAgain)
{
    m_registry->loadWorld(1, false);
    resources().calls.clear();
    m_registry->releaseGame();
    EXPECT_EQ(resources().calls, (std::vector<std::string>{"release 14", "release 13"}));
    EXPECT_TRUE(m_registry->getWorldLoaded().empty() && m_registry->getWorldWanted().empty());
    EXPECT_FALSE(resources().isLoaded("Game/Worlds/1/trash/trash01.dds"));
    m_registry->loadWorld(1, false);
    EXPECT_EQ(resources().callsStarting("load ").size(), 61u);
}

TEST_F(AssetRegistryTest, AGroupLoadedFirstKeepsItsTexturesWhenALaterGroupGoes)
{
    writeGroupFolders();
    m_registry->loadGameInterface(1);
    m_registry->loadShop(1);
    EXPECT_EQ(resources().groupOf("Menu/Buttons/button.dds"), 13);
    EXPECT_EQ(resources().groupOf("Shop/board.dds"), 15);
    m_registry->releaseShop();
    EXPECT_TRUE(resources().isLoaded("Menu/Buttons/button.dds"));
    EXPECT_FALSE(resources().isLoaded("Shop/board.dds"));
}

// The shop of a world lists that world's previews and icons, not another's; what is not in a
// world's numbered folder is listed whatever the world.
TEST_F(AssetRegistryTest, TheShopListsThePreviewsAndIconsOfItsWorldAlone)
{
    for (const char* file :
         {"Shop/Surfaces/background.dds", "Shop/Preview/1/Oven/upg_2.dds", "Shop/Preview/2/Oven/upg_2.dds",
          "Shop/Icons/1/Oven/upg_2.dds", "Shop/ICONS/2/Oven/upg_2.dds", "Shop/Icons/12/Oven/upg_2.dds",
          "Shop/Icons/Common/frame.dds", "Shop/Preview/2x.dds"})
        touch(file);
    const auto listed = [&](int32_t world) {
        cAssetList list;
        m_registry->collectShop(world, list);
        std::set<std::string> paths;
        for (const cAssetEntry& entry : list)
            if (entry.path.str().rfind("Shop/", 0) == 0)
                paths.insert(entry.path.str());
        return paths;
    };
    const std::set<std::string> common = {"Shop/Surfaces/background.dds", "Shop/Icons/Common/frame.dds",
                                          "Shop/Preview/2x.dds"};
    const auto with = [&](std::initializer_list<std::string> own) {
        std::set<std::string> paths = common;
        paths.insert(own);
        return paths;
    };
    EXPECT_EQ(listed(1), with({"Shop/Preview/1/Oven/upg_2.dds", "Shop/Icons/1/Oven/upg_2.dds"}));
    EXPECT_EQ(listed(2), with({"Shop/Preview/2/Oven/upg_2.dds", "Shop/ICONS/2/Oven/upg_2.dds"}));
    EXPECT_EQ(listed(12), with({"Shop/Icons/12/Oven/upg_2.dds"}));
    EXPECT_EQ(listed(3), common);
}

// Stands in for a screen: records the steps it is shown.
class cStepScreen : public cLoadingScreenBase {
public:
    void setProgress(int32_t step, int32_t total) override { steps.emplace_back(step, total); }
    std::vector<std::pair<int32_t, int32_t>> steps;
};

// A step is drawn once 25 ms or more have passed since the last drawn step began and its bar
// (in halves of a step; here no worker, so a file counts whole at once) has grown, the screen's
// first picture as well; the last step always is, so the bar ends full.
TEST_F(AssetRegistryTest, ProgressIsDrawnPerStrideOnceAFramesWorthOfLoadingHasPassed)
{
    const struct {
        size_t entries;
        uint32_t steps, loadMilliseconds;
        std::vector<std::pair<int32_t, int32_t>> expected;
    } cases[] = {
        {10, 3, 40, {{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}},
        {3, 3, 40, {{2, 6}, {4, 6}, {6, 6}}},
        {2, 5, 40, {{2, 4}, {4, 4}}},
        {10, 10, 10, {{6, 20}, {12, 20}, {18, 20}, {20, 20}}},
        {10, 3, 10, {{1, 6}, {3, 6}, {5, 6}, {6, 6}}},
        {10, 10, 0, {{20, 20}}},
        {10, 0, 40, {}},
        {0, 4, 40, {}},
    };
    for (const auto& c : cases) {
        cAssetList list;
        // Appended, not prefixed: gcc 12 at -O3 takes a literal put before a temporary string for an overlapping copy.
        for (size_t i = 0; i < c.entries; ++i)
            list.push_back({std::string("a").append(std::to_string(i)).append(".txt"), 12});
        resources().loadMilliseconds = c.loadMilliseconds;
        cStepScreen screen;
        m_registry->loadList(list, c.steps, &screen);
        EXPECT_EQ(screen.steps, c.expected)
            << c.entries << " entries in " << c.steps << " at " << c.loadMilliseconds << " ms";
    }
}

// The picture stands still while a step is drawn as well: a slow drawing brings the next step sooner.
TEST_F(AssetRegistryTest, ADrawnStepsOwnTimeCountsTowardTheNext)
{
    class cSlowScreen : public cStepScreen {
    public:
        explicit cSlowScreen(uint32_t& now) : m_now(now) {}
        void setProgress(int32_t step, int32_t total) override
        {
            cStepScreen::setProgress(step, total);
            m_now += 20;
        }

    private:
        uint32_t& m_now;
    };
    cAssetList list;
    for (size_t i = 0; i < 10; ++i)
        list.push_back({std::string("a").append(std::to_string(i)).append(".txt"), 12});
    resources().loadMilliseconds = 10;
    cSlowScreen screen(m_now);
    m_registry->loadList(list, 10, &screen);
    EXPECT_EQ(screen.steps, (std::vector<std::pair<int32_t, int32_t>>{
                                {6, 20}, {8, 20}, {10, 20}, {12, 20}, {14, 20}, {16, 20}, {18, 20}, {20, 20}}));
}

// A file slower than a step's wait brings the step after it, and the steps after that
// come 25 ms apart again, not after every file.
TEST_F(AssetRegistryTest, ASlowFileDoesNotBringAStepAfterEveryLaterFile)
{
    cAssetList list;
    for (size_t i = 0; i < 40; ++i)
        list.push_back({std::string("a").append(std::to_string(i)).append(".txt"), 12});
    resources().loadMilliseconds = 2;
    resources().slowName = "a2.txt";
    resources().slowMilliseconds = 30;
    cStepScreen screen;
    m_registry->loadList(list, 40, &screen);
    EXPECT_EQ(screen.steps, (std::vector<std::pair<int32_t, int32_t>>{{6, 80}, {32, 80}, {58, 80}, {80, 80}}));
}

// The level's load through its own loading screen: one frame per drawn step, and a
// step only every 25 ms of loading, however slow one file was.
TEST_F(AssetRegistryTest, TheLevelsLoadRunsOneTickPerStepEveryTwentyFiveMilliseconds)
{
    writeGroupFolders();
    m_logic->stepMilliseconds = 0;
    resources().loadMilliseconds = 2;
    resources().slowName = "Game/Worlds/1/trash/trash01.dds";
    resources().slowMilliseconds = 40;
    const uint32_t began = m_now;
    m_registry->loadGameInterface(1);
    const uint32_t loading = m_now - began;
    ASSERT_GT(loading, 100u);
    EXPECT_GE(m_logic->ticks, 2);
    EXPECT_LE(m_logic->ticks, static_cast<int>(loading / 25 + 1)) << loading << " ms of loading";
}

// The level's screen is drawn before its folders are listed, so that the scene released and
// made before it and the listing do not all hold one picture: a file that comes into a folder
// while that first picture is drawn is loaded with the rest, and that picture is not drawn again.
TEST_F(AssetRegistryTest, TheLevelsScreenIsDrawnBeforeItsFoldersAreListed)
{
    writeGroupFolders();
    // The scene before gave the window its last picture just now; a frame's worth of time passes
    // in the screen's first frame, which shows its picture as it ends.
    m_graphics->noteShown();
    m_logic->stepMilliseconds = 30;
    std::vector<std::string> callsAtFirstFrame;
    m_logic->during = [&] {
        if (m_logic->ticks != 1)
            return;
        callsAtFirstFrame = resources().calls;
        touch("Game/Characters/late.dds");
        m_graphics->noteShown();
    };
    m_registry->loadGameInterface(1);
    EXPECT_EQ(callsAtFirstFrame, (std::vector<std::string>{"load Menu/Surfaces/loading.dds 0",
                                                           "load Menu/Surfaces/loading_progress.dds 0"}));
    EXPECT_EQ(resources().groupOf("Game/Characters/late.dds"), cAssetRegistry::groupGame);
    EXPECT_EQ(resources().groupOf("Game/Characters/waiter.dds"), cAssetRegistry::groupGame);
    EXPECT_FALSE(resources().isLoaded("Menu/Surfaces/loading.dds")) << "the screen's own textures went with it";
    EXPECT_EQ(m_logic->ticks, 2) << "the screen alone once, then the full bar";
}

// The level's screen is made once the loading screen's first picture is up, and the time it takes
// counts toward the next step: reckoned from that picture, not from the list's start.
TEST_F(AssetRegistryTest, TheLevelsScreenIsMadeAfterTheFirstPictureWhichTheNextStepIsReckonedFrom)
{
    writeGroupFolders();
    m_logic->stepMilliseconds = 0;
    resources().loadMilliseconds = 2;
    // Each frame's picture goes to the window as it ends.
    std::vector<uint32_t> shownAt;
    m_logic->during = [&] {
        m_graphics->noteShown();
        shownAt.push_back(m_now);
    };
    int ticksWhenMade = -1;
    m_registry->loadGameInterface(1, [&] {
        ticksWhenMade = m_logic->ticks;
        m_now += 20;
    });
    EXPECT_EQ(ticksWhenMade, 1);
    ASSERT_GE(shownAt.size(), 3u);
    EXPECT_EQ(shownAt[1] - shownAt[0], 26u) << "the first file done 25 ms or more after the first picture";
}

// The picture has stood still since the window was last given one, not since the load began:
// the first step comes as much sooner, the screen alone (step 0) when 25 ms have passed already.
TEST_F(AssetRegistryTest, TheFirstStepIsReckonedFromTheLastPictureShown)
{
    const struct {
        const char* name;
        std::optional<uint32_t> shownAgo;
        int32_t firstStep;
    } cases[] = {
        {"nothing shown yet", std::nullopt, 6}, {"shown just before", 0, 6},      {"shown 5 ms before", 5, 4},
        {"shown 25 ms before", 25, 0},          {"shown long before", 100000, 0},
    };
    resources().loadMilliseconds = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_graphics.reset();
        m_graphics = std::make_unique<cGraphics>(nullptr);
        if (c.shownAgo) {
            m_now -= *c.shownAgo;
            m_graphics->noteShown();
            m_now += *c.shownAgo;
        }
        cAssetList list;
        for (size_t i = 0; i < 10; ++i)
            list.push_back({std::string(c.name).append(std::to_string(i)).append(".txt"), 12});
        cStepScreen screen;
        m_registry->loadList(list, 10, &screen);
        ASSERT_FALSE(screen.steps.empty());
        EXPECT_EQ(screen.steps.front().first, c.firstStep);
    }
}

TEST_F(AssetRegistryTest, AListWithoutEntriesShowsNoScreen)
{
    m_graphics->setFade(40.0f);
    cAssetList list;
    m_registry->loadList(list, 7, nullptr);
    EXPECT_TRUE(resources().calls.empty()) << "not even the screen's own textures";
    EXPECT_EQ(m_logic->ticks, 0);
    EXPECT_FLOAT_EQ(m_graphics->getFade(), 40.0f);
    m_registry->loadWorld(3, true);
    EXPECT_TRUE(resources().calls.empty());
}

TEST_F(AssetRegistryTest, AListWithProgressRunsItsFramesThroughAPlainScreen)
{
    m_graphics->setFade(40.0f);
    // Slow files: a frame after each; fast ones: only the full bar at the end.
    resources().loadMilliseconds = 40;
    m_registry->loadWorld(1, true);
    EXPECT_EQ(m_logic->ticks, 61);
    const std::vector<std::string> expectedEnds = {"load Menu/Surfaces/loading.dds 0",
                                                   "load Menu/Surfaces/loading_progress.dds 0"};
    const std::vector<std::string>& calls = resources().calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 2), expectedEnds);
    EXPECT_EQ(
        std::vector<std::string>(calls.end() - 2, calls.end()),
        (std::vector<std::string>{"unload Menu/Surfaces/loading.dds", "unload Menu/Surfaces/loading_progress.dds"}));
    EXPECT_FLOAT_EQ(m_graphics->getFade(), 40.0f);

    m_registry->releaseGame();
    resources().loadMilliseconds = 0;
    m_logic->ticks = 0;
    m_registry->loadWorld(1, true);
    EXPECT_EQ(m_logic->ticks, 1);
}

TEST_F(AssetRegistryTest, AFailedLoadLeavesNoScreenAndTheFadeLevelAsItWas)
{
    writeGroupFolders();
    m_graphics->setFade(40.0f);
    resources().failingName = "Game/Worlds/1/oven/open101.dds";
    EXPECT_THROW(m_registry->loadGameInterface(1), std::string);
    EXPECT_FLOAT_EQ(m_graphics->getFade(), 40.0f);
    EXPECT_FALSE(resources().isLoaded("Menu/Surfaces/loading.dds"));
    EXPECT_TRUE(resources().isLoaded("Game/Worlds/1/trash/trash01.dds")) << "what loaded before stays";

    resources().failingName = "Menu/Surfaces/logo.dds";
    EXPECT_THROW(m_registry->loadMenu(), std::string);
    EXPECT_FLOAT_EQ(m_graphics->getFade(), 40.0f);
    EXPECT_FALSE(resources().isLoaded("Menu/Surfaces/background1.dds"));
}

TEST_F(AssetRegistryTest, TheFirstMenuLoadShowsTheMenuScreenAndKeepsEveryMenuTexture)
{
    writeGroupFolders();
    m_graphics->setFade(0.0f);
    m_registry->loadMenu();
    EXPECT_FALSE(m_registry->isFirstMenuLoad());
    EXPECT_EQ(resources().callsStarting("load Menu/Surfaces/background1.dds 0").size(), 1u);
    for (const char* name : {"Menu/Surfaces/loading.dds", "Menu/Surfaces/loading_progress.dds",
                             "Menu/Surfaces/background1.dds", "Menu/Surfaces/logo.dds"})
        EXPECT_EQ(resources().groupOf(name), 12) << name << " is the menu's, not the closed screen's";
    EXPECT_FLOAT_EQ(m_graphics->getFade(), 0.0f);

    m_registry->releaseMenu();
    resources().calls.clear();
    m_registry->loadMenu();
    EXPECT_TRUE(resources().callsStarting("load Menu/Surfaces/background1.dds 0").empty()) << "a plain screen now";
    EXPECT_EQ(resources().callsStarting("load Menu/Surfaces/loading.dds 0").size(), 1u);
    EXPECT_EQ(resources().groupOf("Menu/Surfaces/loading.dds"), 12);
}

class cRecordingSounds : public cSilentSoundManager {
public:
    void loadSample(const cNarrowString& path, uint32_t channels, int32_t volume) override
    {
        loads.push_back("sample " + path.str() + " " + std::to_string(channels) + " " + std::to_string(volume));
    }
    void loadStream(const cNarrowString& path, int32_t volume) override
    {
        loads.push_back("stream " + path.str() + " " + std::to_string(volume));
    }
    std::vector<std::string> loads;
};

TEST_F(AssetRegistryTest, ASoundListLoadsUpToItsFirstGapWithFreshDefaultsPerSound)
{
    m_registry->loadConfig();
    cRecordingSounds sounds;
    m_registry->readSoundList("Config/sounds_test.ini");
    EXPECT_EQ(sounds.loads,
              (std::vector<std::string>{"sample sounds/game/trash.ogg 2 30", "stream sounds/music/loop.ogg 100",
                                        "sample sounds/game/bell.ogg 4 100"}));
    EXPECT_EQ(resources().groupOf("Config/sounds_test.ini"), 11);
    EXPECT_THROW(m_registry->readSoundList("Config/sounds_missing.ini"), std::string);
}

TEST_F(AssetRegistryTest, PlaybacksOutsideWhatASampleTakesAreLoggedWithTheBoundUsed)
{
    cLogManager logs;
    logs.getChannel("game", true);
    m_registry->loadConfig();
    cRecordingSounds sounds;
    m_registry->readSoundList("Config/sounds_crowded.ini");
    EXPECT_EQ(sounds.loads.size(), 3u);
    const std::string log = filetest::readBytes(m_folder / "common/game.log");
    EXPECT_NE(log.find("key \"chanells\" of config/sounds_crowded.ini [SOUND_1]: \"0\"; 1 is used"), std::string::npos)
        << log;
    EXPECT_NE(log.find("key \"chanells\" of config/sounds_crowded.ini [SOUND_2]: \"25\"; 10 is used"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("[SOUND_3]"), std::string::npos) << "the bound itself is fine";
}

TEST_F(AssetRegistryTest, TheGameLoadsItsCommonGroupsAndFreesEverySceneGroup)
{
    m_registry.reset();
    m_profile.reset();
    {
        cGame game{cNarrowString()};
        ASSERT_NE(getAssetRegistry(), nullptr);
        EXPECT_TRUE(resources().isLoaded("Config/config.ini"));
        EXPECT_EQ(resources().callsStarting("release").size(), 0u);
        game.releaseAssets();
        EXPECT_EQ(resources().callsStarting("release"),
                  (std::vector<std::string>{"release 12", "release 14", "release 13", "release 15", "release 16",
                                            "release 17", "release 18"}));
    }
    EXPECT_EQ(resources().calls.back(), "release 10");
    EXPECT_EQ(getAssetRegistry(), nullptr);
}

} // namespace
