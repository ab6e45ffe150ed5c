/*
 * Tests that a cGame publishes itself, its player profile and its statistics through the global
 * getters for exactly as long as it lives. A game opened on the default document saves profile
 * data when it ends, while one opened on a pack document turns saving off and writes nothing. A
 * third test restarts the engine on the build's sample data folder and checks the level numbering
 * across worlds, the range of the level count, the volumes and the statistics rating log.
 */
#include "game/cGame.h"
#include "game/cPlayerProfile.h"
#include "game/cStatistics.h"
#include "gameFixture.h"

#include <filesystem>

using namespace gametest;

namespace {

class GameTest : public GameDataTest {};

TEST_F(GameTest, TheGameHoldsTheProfileAndTheStatistics)
{
    {
        // The empty name opens the default document. The checks inside the block run while the
        // game is alive, and the ones after it run once its destructor has finished.
        cGame game{cNarrowString()};
        EXPECT_EQ(getGame(), &game);
        ASSERT_NE(getPlayerProfile(), nullptr);
        ASSERT_NE(getStatistics(), nullptr);
        EXPECT_TRUE(getPlayerProfile()->isSavingEnabled());
        EXPECT_EQ(getPlayerProfile()->getMusicVolume(), 70);
        // Adding a player gives the profile content to write, so the size check after the game
        // ends has something to measure.
        getPlayerProfile()->addPlayer(L"Ann");
    }
    EXPECT_EQ(getGame(), nullptr);
    EXPECT_EQ(getPlayerProfile(), nullptr);
    EXPECT_EQ(getStatistics(), nullptr);
    // The exact byte count pins the layout of the saved file, so any change to what the profile
    // writes will show up here.
    EXPECT_EQ(readBytes(common("data.ssp")).size(), 9156u) << "saved when the game ends";
}

TEST_F(GameTest, AStartDocumentLeavesTheSaveFileAlone)
{
    {
        // A pack path as the start document turns saving off and takes the world set from the
        // pack, which is 2 here.
        cGame game("Packs/2/pack.orp");
        EXPECT_FALSE(getPlayerProfile()->isSavingEnabled());
        EXPECT_EQ(getPlayerProfile()->getWorldSet(), 2);
    }
    EXPECT_FALSE(std::filesystem::exists(common("data.ssp")));
}

// The level documents and settings that the build puts in the data folder.
TEST_F(GameTest, SampleLevelDocumentsAndSettings)
{
    // Settings are read when the engine starts, so the engine is stopped, the old config removed
    // and the data folder redirected before it starts again.
    stopEngine();
    std::filesystem::remove(common("config.ini"));
    m_env.set("OVENRUSH_DATA_DIR", OVENRUSH_BINARY_DIR "/app/Data");
    startEngine();
    cPlayerProfile profile(false, cNarrowString());
    // Levels are numbered across worlds. Level 25 is the last of world 1 and level 26 is the first
    // of world 2, so world 1 holds 25 levels.
    profile.setLevel(25);
    EXPECT_EQ(profile.getWorld(), 1);
    EXPECT_EQ(profile.getLevelInWorld(), 25);
    profile.setLevel(26);
    EXPECT_EQ(profile.getWorld(), 2);
    EXPECT_EQ(profile.getLevelInWorld(), 1);
    const int32_t count = profile.getLevelCount();
    EXPECT_GE(count, 36);
    EXPECT_LE(count, 59);
    for (int32_t level = 1; level <= count; ++level) {
        profile.setLevel(level);
        ASSERT_EQ(profile.getLevel(), level);
        EXPECT_EQ(profile.getWorldSet(), level <= 25 ? 1 : 2) << level;
    }
    EXPECT_GT(profile.getMusicVolume(), 0);
    EXPECT_GT(profile.getSoundVolume(), 0);

    cStatistics statistics;
    EXPECT_TRUE(statistics.isEnabled());
    // In this log, forty samples with equal time and rating give lines only for samples 0 and 29.
    for (int32_t second = 0; second < 40; ++second)
        statistics.addRatingSample(second, second);
    EXPECT_EQ(statistics.ratingLogText(), "Time\tRating\n\n0\t0\n29\t29\n") << "one line each 30 samples";
}

} // namespace
