/*
 * Reads the music section and keeps three track paths: a menu track, a minigame track and a list
 * of game tracks. Each is named by a word that selects a "music_<word>" key. Menu and minigame
 * tracks loop. The game list plays one track at a time, and update starts the next when the
 * current one stops. m_playlistRunning decides whether update advances the list; choosing menu or
 * minigame music always clears it.
 */
#include "game/cMusicPlayer.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/resources/cResourceManager.h"
#include "engine/sound/cSoundManager.h"

#include <sstream>

cWideString parseWord(const cWideString& text)
{
    // Stream extraction skips leading blanks and stops at the next one; with no word, word stays
    // empty.
    std::wistringstream words(text.str());
    std::wstring word;
    words >> word;
    return cWideString(word);
}

namespace {

cNarrowString trackPath(const cConfigSection& config, const cWideString& name)
{
    // An empty name skips the lookup entirely. For example, "theme" is looked up as "music_theme".
    if (name.str().empty())
        return cNarrowString();
    cNarrowString path;
    config.get(cNarrowString("music_" + name.toNarrow().str()), path);
    return path;
}

} // namespace

cMusicPlayer::cMusicPlayer()
{
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    load(*resources->getIniFile(cNarrowString("Config/music.ini")), cWideString(L"MUSIC"));
}

cMusicPlayer::~cMusicPlayer()
{
    if (cSoundManager* sound = getSoundManager())
        sound->stopMusic(false);
}

void cMusicPlayer::load(const cIniReader& ini, const cWideString& section)
{
    const cConfigSection config(ini, section);
    m_menuTrack = trackPath(config, parseWord(config.text("mainmenu")));
    m_miniGameTrack = trackPath(config, parseWord(config.text("minigame")));
    // Cleared first, so loading again replaces the list instead of appending to it. Each name adds
    // one entry, even one whose path comes back empty.
    m_gameTracks.clear();
    std::wistringstream names(config.text("game").str());
    std::wstring name;
    while (names >> name)
        m_gameTracks.push_back(trackPath(config, cWideString(name)));
}

void cMusicPlayer::playLooped(const cNarrowString& track)
{
    cSoundManager* sound = getSoundManager();
    if (!sound)
        return;
    // An empty path stops whatever plays, so the previous state's music does not carry on.
    if (track.str().empty())
        sound->stopMusic(false);
    else
        sound->playMusic(track, true, true, false, 0.0f);
}

void cMusicPlayer::playMenuMusic()
{
    m_playlistRunning = false;
    playLooped(m_menuTrack);
    if (m_menuTrack.str().empty())
        return;
    // Aligns the playlist with the menu track. For a list [A, M, B] with menu track M, the index
    // becomes 1, so the next game track is B. If M is not in the list, the index is left
    // unchanged.
    for (size_t p = 0; p < m_gameTracks.size(); ++p)
        if (m_gameTracks[p] == m_menuTrack) {
            m_gameTrackIndex = static_cast<int32_t>(p);
            break;
        }
}

void cMusicPlayer::playMiniGameMusic()
{
    m_playlistRunning = false;
    playLooped(m_miniGameTrack);
}

void cMusicPlayer::startGameMusic()
{
    if (!m_playlistRunning)
        playNextGameTrack();
}

void cMusicPlayer::playNextGameTrack()
{
    cSoundManager* sound = getSoundManager();
    m_playlistRunning = false;
    if (!sound)
        return;
    // A track that does not start is passed over; when none of the list
    // starts, the music stops until another state asks for music, instead of
    // the list being tried again every frame.
    for (size_t tried = 0; tried < m_gameTracks.size(); ++tried) {
        // The index is advanced before use, so its initial -1 gives track 0. A value out of range
        // wraps to 0, and at most one full round of the list is tried.
        ++m_gameTrackIndex;
        if (m_gameTrackIndex < 0 || m_gameTrackIndex >= static_cast<int32_t>(m_gameTracks.size()))
            m_gameTrackIndex = 0;
        const cNarrowString& track = m_gameTracks[static_cast<size_t>(m_gameTrackIndex)];
        if (track.str().empty())
            continue;
        sound->playMusic(track, false, true, false, 0.0f);
        if (sound->isMusicPlaying()) {
            m_playlistRunning = true;
            return;
        }
    }
    sound->stopMusic(false);
}

void cMusicPlayer::update()
{
    // Runs only while the list plays; with no sound manager, nothing advances.
    if (!m_playlistRunning)
        return;
    cSoundManager* sound = getSoundManager();
    if (sound && !sound->isMusicPlaying())
        playNextGameTrack();
}
