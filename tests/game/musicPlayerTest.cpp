/*
 * Tests cMusicPlayer's reading of the MUSIC section and its playback against the fixture's sound
 * stub. The stub records each start as "name once", "name loop" or "stop". useMusic rewrites
 * music.ini and reloads it before a player is built, and started() drains the record. Tests end a
 * track by clearing the stub's playing flag and calling update(). The cases cover playlist order
 * and wrap-around, looping menu and minigame tracks, skipping tracks that fail, and missing
 * tracks.
 */
#include "engine/resources/cResourceManager.h"
#include "game/cMusicPlayer.h"
#include "gameStateFixture.h"

using namespace gamestatetest;

namespace {

class MusicPlayerTest : public GameStateTest {
protected:
    void useMusic(const std::string& text)
    {
        gametest::writeBytes(data("Config/music.ini"), filetest::iniBytes(text));
        getResourceManager()->unloadByName("config/music.ini");
        getResourceManager()->load("Config/music.ini", 11);
    }
    // The tracks started since the last call.
    std::vector<std::string> started()
    {
        std::vector<std::string> out;
        // Swapping empties the stub's list, so each call returns only what began after the
        // previous call.
        out.swap(m_sounds->music);
        return out;
    }
};

// Only the first word of mainmenu is used, and the spaces in game split it into a, b and c. Each
// word is resolved through its music_ key, for example menu to m.ogg.
const char* const threeTracks = "[MUSIC]\nmainmenu=\"menu extra words\"\nminigame=mg\ngame=\" a  b  c \"\n"
                                "music_menu=m.ogg\nmusic_mg=g.ogg\nmusic_a=a.ogg\nmusic_b=b.ogg\nmusic_c=c.ogg\n";

TEST_F(MusicPlayerTest, ThePlaylistRunsThroughItsTracksAndWraps)
{
    useMusic(threeTracks);
    cMusicPlayer player;
    EXPECT_EQ(player.getMenuTrack().str(), "m.ogg");
    EXPECT_EQ(player.getMiniGameTrack().str(), "g.ogg");
    ASSERT_EQ(player.getGameTracks().size(), 3u);
    player.startGameMusic();
    EXPECT_EQ(started(), std::vector<std::string>{"a.ogg once"});
    // The track is still playing, so this update starts nothing, and the second startGameMusic
    // leaves it running.
    player.update();
    player.startGameMusic();
    EXPECT_TRUE(started().empty()) << "a running track goes on across states";
    std::vector<std::string> sequence;
    for (int end = 0; end < 4; ++end) {
        // Clearing the flag ends the current track, so the next update starts the following one,
        // and the second update finds it playing. Four ends give b, c, then a again and b.
        m_sounds->playing = false;
        player.update();
        for (const std::string& track : started())
            sequence.push_back(track);
        player.update();
    }
    EXPECT_EQ(sequence, (std::vector<std::string>{"b.ogg once", "c.ogg once", "a.ogg once", "b.ogg once"}));
}

TEST_F(MusicPlayerTest, MenuAndMinigameMusicLoopAndTheListGoesOnAfterTheMenuTrack)
{
    useMusic("[MUSIC]\nmainmenu=b\nminigame=\ngame=\"a b c\"\nmusic_a=a.ogg\nmusic_b=b.ogg\nmusic_c=c.ogg\n");
    cMusicPlayer player;
    player.startGameMusic();
    // The menu track b is also the playlist's second entry, so the index stays on it and the next
    // game state goes on with c.
    player.playMenuMusic();
    EXPECT_FALSE(player.isPlaylistRunning());
    EXPECT_EQ(player.getGameTrackIndex(), 1);
    player.startGameMusic();
    EXPECT_EQ(started(), (std::vector<std::string>{"a.ogg once", "b.ogg loop", "c.ogg once"}));
    // The minigame key is empty, so no minigame track is found and the player stops the music.
    player.playMiniGameMusic();
    EXPECT_EQ(started(), std::vector<std::string>{"stop"}) << "no minigame track: silence";
    m_sounds->playing = false;
    // While the minigame music is in charge the playlist is not running, so a track ending starts
    // nothing.
    player.update();
    EXPECT_TRUE(started().empty()) << "the list waits for the next game state";
}

TEST_F(MusicPlayerTest, TracksThatDoNotPlayAreSkippedNotRetriedEveryFrame)
{
    useMusic(threeTracks);
    // b fails to start, so when a ends the player goes past b to c in the same update.
    m_sounds->failing = {"b.ogg"};
    cMusicPlayer player;
    player.startGameMusic();
    m_sounds->playing = false;
    player.update();
    EXPECT_EQ(started(), (std::vector<std::string>{"a.ogg once", "b.ogg once", "c.ogg once"}));
    // With all three failing, the player tries each once, then stops and marks the playlist not
    // running, so later updates start nothing.
    m_sounds->failing = {"a.ogg", "b.ogg", "c.ogg"};
    m_sounds->playing = false;
    player.update();
    EXPECT_EQ(started(), (std::vector<std::string>{"a.ogg once", "b.ogg once", "c.ogg once", "stop"}));
    EXPECT_FALSE(player.isPlaylistRunning());
    for (int i = 0; i < 10; ++i)
        player.update();
    EXPECT_TRUE(started().empty()) << "a playlist that cannot play stays quiet";
}

TEST_F(MusicPlayerTest, AnEmptyPlaylistStopsTheMusic)
{
    // mainmenu names menu but there is no music_menu key, and there is no game list at all, so
    // both calls stop the music.
    useMusic("[MUSIC]\nmainmenu=menu\n");
    cMusicPlayer player;
    EXPECT_TRUE(player.getMenuTrack().str().empty()) << "no music_menu key";
    player.playMenuMusic();
    player.startGameMusic();
    EXPECT_EQ(started(), (std::vector<std::string>{"stop", "stop"}));
    EXPECT_FALSE(player.isPlaylistRunning());
}

TEST(MusicWords, FirstWord)
{
    // parseWord skips leading blanks and stops at the next blank, so a string of only spaces and a
    // tab gives an empty word.
    EXPECT_EQ(parseWord(cWideString(L"  menu  two")).str(), L"menu");
    EXPECT_EQ(parseWord(cWideString(L" \t ")).str(), L"");
}

} // namespace
