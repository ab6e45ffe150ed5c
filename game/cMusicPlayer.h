#pragma once
// Chooses the music of the game states: a looped menu track, a looped
// minigame track, and a playlist of game tracks played once each, in turn,
// through levels, shop and comics.
#include "engine/base/cString.h"

#include <vector>

class cIniReader;

class cMusicPlayer {
public:
    // Reads "Config/music.ini", which must be loaded.
    cMusicPlayer();
    ~cMusicPlayer();
    cMusicPlayer(const cMusicPlayer&) = delete;
    cMusicPlayer& operator=(const cMusicPlayer&) = delete;

    void load(const cIniReader& ini, const cWideString& section);

    void playMenuMusic();
    void playMiniGameMusic();
    // Starts the playlist unless it runs already.
    void startGameMusic();
    void playNextGameTrack();
    // Once a frame: the next track follows when the current one has ended.
    void update();

    const cNarrowString& getMenuTrack() const { return m_menuTrack; }
    const cNarrowString& getMiniGameTrack() const { return m_miniGameTrack; }
    const std::vector<cNarrowString>& getGameTracks() const { return m_gameTracks; }
    int32_t getGameTrackIndex() const { return m_gameTrackIndex; }
    bool isPlaylistRunning() const { return m_playlistRunning; }

private:
    void playLooped(const cNarrowString& track);

    cNarrowString m_miniGameTrack;
    cNarrowString m_menuTrack;
    std::vector<cNarrowString> m_gameTracks;
    int32_t m_gameTrackIndex = -1;
    bool m_playlistRunning = false;
};

// The first blank-separated word of the text; empty when there is none.
cWideString parseWord(const cWideString& text);
