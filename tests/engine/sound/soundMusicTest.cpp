/*
 * Checks the sound manager's music and streamed sounds by measuring the level of its output with
 * the support helpers listen, settled, renderStereo and frame. The fixture makes two tone files
 * with oggmake and a file headed OggS that does not decode, then a file manager over them. Each
 * level is taken as a ratio to one measured at full volume. That way volume steps, pauses, fades
 * and positions in kSteps show as expected fractions.
 */
#include "engine/sound/soundTestSupport.h"

using namespace filetest;
using namespace soundtest;

namespace {

// A steady tone, and one whose second second is a quarter as loud, so a level tells the position.
const char* const kSteady = "tone at=0 length=2 freq=440 volume=0.5 attack=0 release=0\n";
// 0.15 is a quarter of 0.6, so a level near 0.25 of the first second's means playback is past 1 s.
const char* const kSteps = "tone at=0 length=1 freq=440 volume=0.6 attack=0 release=0\n"
                           "tone at=1 length=1 freq=440 volume=0.15 attack=0 release=0\n";

class MusicTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        // ASSERT in SetUp ends the test if the maker rejects a description, before any test
        // reaches for a missing file.
        ASSERT_EQ(oggmake(kSteady, data("music/steady.ogg"), m_folder.path()), 0);
        ASSERT_EQ(oggmake(kSteps, data("music/steps.ogg"), m_folder.path()), 0);
        writeBytes(data("music/broken.ogg"), "OggS but nothing that decodes");
        // Made after the files exist; tests that add a new file later rebuild it.
        m_files = make();
    }
    std::unique_ptr<cFileManager> m_files;
};

TEST_F(MusicTest, MusicVolumePauseResumeAndStop)
{
    cSoundManager sound(nullptr);
    EXPECT_FALSE(sound.isMusicPlaying());
    sound.playMusic("music/steady.ogg", true, true, false, 0.0f);
    EXPECT_TRUE(sound.isMusicPlaying());
    EXPECT_EQ(sound.getMusicPath().str(), "music/steady.ogg");
    listen(sound, 0.05);
    const double full = listen(sound, 0.1);
    ASSERT_GT(full, 2000.0);

    sound.setMusicVolume(50);
    EXPECT_NEAR(settled(sound) / full, 0.5, 0.05);
    // Each case sets a volume, applies an optional step and reads the volume back. -5 and 150 both
    // give 100, a step up at 100 stays 100, down from 100 gives 99, down at 0 stays 0, and up from
    // 0 gives 1.
    const struct {
        int32_t set;
        void (cSoundManager::*step)();
        int32_t expected;
    } cases[] = {
        {-5, nullptr, 100},
        {150, nullptr, 100},
        {100, &cSoundManager::musicVolumeUp, 100},
        {100, &cSoundManager::musicVolumeDown, 99},
        {0, &cSoundManager::musicVolumeDown, 0},
        {0, &cSoundManager::musicVolumeUp, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        sound.setMusicVolume(c.set);
        if (c.step)
            (sound.*c.step)();
        EXPECT_EQ(sound.getMusicVolume(), c.expected);
    }
    sound.setMusicVolume(0);
    EXPECT_LT(settled(sound), kSilent);
    sound.setMusicVolume(100);

    sound.pauseMusic();
    EXPECT_TRUE(sound.isMusicPlaying()) << "paused music counts as playing";
    EXPECT_LT(settled(sound), kSilent);
    sound.pauseAll(); // the music is not touched by the sound calls
    sound.resumeAll();
    // Music paused on its own stays silent after resumeAll.
    EXPECT_LT(settled(sound), kSilent);
    sound.resumeMusic();
    EXPECT_NEAR(settled(sound) / full, 1.0, 0.05);

    sound.stopMusic(false);
    EXPECT_FALSE(sound.isMusicPlaying());
    // A stop without a fade leaves no fade to finish.
    EXPECT_TRUE(sound.isFadeDone());
    EXPECT_LT(settled(sound), kSilent);
    sound.resumeMusic();
    EXPECT_LT(settled(sound), kSilent) << "stopped music does not resume";
}

TEST_F(MusicTest, SamePathContinuesRestartsOrJumpsAndLoopsWhenAsked)
{
    cSoundManager sound(nullptr);
    sound.playMusic("music/steps.ogg", false, true, false, 0.0f);
    listen(sound, 0.05);
    const double loud = listen(sound, 0.4); // up to 0.45 s
    ASSERT_GT(loud, 2000.0);

    sound.playMusic("music/steps.ogg", false, false, false, 0.0f); // continues at 0.45 s
    // Playback continued from 0.45 s, so 0.65 s more reaches 1.1 s, and the next 0.3 s lie in the
    // quieter second.
    listen(sound, 0.65);
    EXPECT_NEAR(listen(sound, 0.3) / loud, 0.25, 0.05) << "past the first second";

    sound.playMusic("music/steps.ogg", false, true, false, 0.0f);
    listen(sound, 0.05);
    EXPECT_NEAR(listen(sound, 0.3) / loud, 1.0, 0.05) << "restarted";

    // The last argument is a start position. From 1.5 s, 0.05 s of lead-in puts the measured span
    // at 1.55 to 1.75 s, in the quiet second; the 0.5 s after it passes the 2 s end.
    sound.playMusic("music/steps.ogg", false, true, false, 1.5f);
    listen(sound, 0.05);
    EXPECT_NEAR(listen(sound, 0.2) / loud, 0.25, 0.05) << "jumped to 1.5 s";
    listen(sound, 0.5);
    EXPECT_FALSE(sound.isMusicPlaying()) << "without looping the music ends";

    sound.playMusic("music/steps.ogg", true, true, false, 1.5f);
    // Looping from 1.5 s: after 0.6 s playback is 0.1 s into the next pass, so 0.1 to 0.4 s is
    // loud again.
    listen(sound, 0.6);
    EXPECT_TRUE(sound.isMusicPlaying());
    EXPECT_NEAR(listen(sound, 0.3) / loud, 1.0, 0.05) << "looped back to the start";
}

TEST_F(MusicTest, FadesInAndOutWithTheFrameTime)
{
    cTimer timer;
    cSoundManager sound(nullptr);
    sound.playMusic("music/steady.ogg", true, true, false, 0.0f);
    listen(sound, 0.05);
    const double full = listen(sound, 0.1);
    // Each frame call here is 50 ms of frame time; with no fade running it leaves the level as it
    // was.
    frame(timer, sound, 50);
    EXPECT_NEAR(settled(sound) / full, 1.0, 0.05) << "no fade, no change";

    sound.stopMusic(true);
    EXPECT_FALSE(sound.isFadeDone());
    frame(timer, sound, 50);
    frame(timer, sound, 50); // 0.1 s of a 0.25 s fade
    // After 0.1 s of a 0.25 s fade the level is 1 − 0.1/0.25 = 0.6 of full.
    EXPECT_NEAR(settled(sound) / full, 0.6, 0.05);
    int frames = 2;
    // Two frames are already counted. 0.25 s takes five 50 ms frames, and the bounds below accept
    // five or six. Until then the music still counts as playing.
    while (!sound.isFadeDone() && frames < 20) {
        EXPECT_TRUE(sound.isMusicPlaying());
        frame(timer, sound, 50);
        ++frames;
    }
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 6);
    EXPECT_FALSE(sound.isMusicPlaying());
    EXPECT_LT(settled(sound), kSilent);

    sound.playMusic("music/steady.ogg", true, true, true, 0.0f);
    EXPECT_FALSE(sound.isFadeDone());
    EXPECT_LT(settled(sound, 0.05), kSilent) << "a fade-in starts silent";
    frame(timer, sound, 50);
    // One 50 ms frame into a 0.25 s fade-in gives 0.05/0.25 = 0.2 of full; five more frames finish
    // it.
    EXPECT_NEAR(settled(sound) / full, 0.2, 0.05);
    for (int i = 0; i < 5; ++i)
        frame(timer, sound, 50);
    EXPECT_TRUE(sound.isFadeDone());
    EXPECT_NEAR(settled(sound) / full, 1.0, 0.05);

    sound.playMusic("music/steady.ogg", true, false, true, 0.0f);
    EXPECT_TRUE(sound.isFadeDone()) << "no fade-in while the music plays";
    EXPECT_NEAR(settled(sound) / full, 1.0, 0.05);
}

// A music file that cannot be played is not taken as the current music, so a later call
// with the same path loads it again rather than keeping a dead stream.
TEST_F(MusicTest, MusicThatCannotPlayIsNotCurrent)
{
    cSoundManager sound(nullptr);
    sound.playMusic("music/steady.ogg", true, true, false, 0.0f);
    ASSERT_GT(listen(sound, 0.1), 1000.0);

    // The broken file replaces the playing one: the old music ends and no path is current. The
    // calls that follow act on no music and must neither throw nor sound.
    sound.playMusic("music/broken.ogg", true, true, false, 0.0f);
    EXPECT_FALSE(sound.isMusicPlaying());
    EXPECT_EQ(sound.getMusicPath().str(), "");
    EXPECT_LT(settled(sound), kSilent) << "the old music has ended";
    sound.pauseMusic();
    sound.resumeMusic();
    sound.setMusicVolume(40);
    sound.stopMusic(true);
    sound.update();

    EXPECT_EQ(thrownKind([&] { sound.playMusic("Music/None.ogg", true, true, false, 0.0f); }),
              "narrow: File \"music/none.ogg\" has not found.");
    EXPECT_EQ(sound.getMusicPath().str(), "");
    EXPECT_FALSE(sound.isMusicPlaying());

    // The file is mended on disk: the same path now plays.
    writeBytes(data("music/broken.ogg"), readBytes(data("music/steady.ogg")));
    sound.playMusic("music/broken.ogg", true, true, false, 0.0f);
    EXPECT_TRUE(sound.isMusicPlaying());
    EXPECT_EQ(sound.getMusicPath().str(), "music/broken.ogg");
    listen(sound, 0.05);
    EXPECT_GT(listen(sound, 0.1), 1000.0);
}

// A file whose headers read but whose decoder cannot be built (made by the sound seeds' maker):
// as music and as a stream it stays silent, and the program goes on.
TEST_F(MusicTest, UndecodableMusicIsSilent)
{
    // A file from the fuzz corpus; the file manager is rebuilt so the new name is found.
    writeBytes(data("music/overfull.ogg"),
               readBytes(OVENRUSH_SOURCE_DIR "/fuzz/corpus/inputaudio_stream/overfull_codebook.ogg"));
    m_files.reset();
    m_files = make();
    cSoundManager sound(nullptr);
    sound.playMusic("music/overfull.ogg", true, true, false, 0.5f);
    EXPECT_FALSE(sound.isMusicPlaying());
    // As a stream it stays silent too, and afterwards ordinary music still plays.
    sound.loadStream("music/overfull.ogg", 100);
    sound.playStream("music/overfull.ogg", true, 0, true, 100);
    EXPECT_LT(settled(sound, 0.2), kSilent);
    sound.playMusic("music/steady.ogg", true, true, false, 0.0f);
    EXPECT_GT(listen(sound, 0.1), 1000.0);
}

TEST_F(MusicTest, StreamedSoundsPlayLoopPanAndPause)
{
    ASSERT_EQ(oggmake("tone at=0 length=0.3 freq=440 volume=0.5 attack=0 release=0\n", data("sounds/short.ogg"),
                      m_folder.path()),
              0);
    m_files.reset();
    m_files = make();
    cSoundManager sound(nullptr);
    // Each stream keeps the volume given at load (50 for steady), used whenever playStream or
    // setStreamAttributes gets -1.
    sound.loadStream("music/steady.ogg", 50);
    sound.loadStream("music/broken.ogg", 50);
    sound.loadStream("sounds/short.ogg", 100);
    EXPECT_FALSE(sound.isStreamPlaying("music/broken.ogg"));
    sound.playStream("music/broken.ogg", true, 0, true, 100); // not loaded: nothing
    sound.playStream("sounds/none.ogg", true, 0, true, 100);
    EXPECT_LT(settled(sound, 0.05), kSilent);

    const cNarrowString steady = "music/steady.ogg";
    EXPECT_FALSE(sound.isStreamPlaying(steady));
    sound.playStream(steady, true, 0, true, -1); // at its stored volume
    EXPECT_TRUE(sound.isStreamPlaying(steady));
    listen(sound, 0.05);
    const double half = listen(sound, 0.1);
    sound.setStreamAttributes(steady, 0, 100);
    const double full = settled(sound);
    ASSERT_GT(full, 1000.0);
    EXPECT_NEAR(half / full, 0.5, 0.05);
    sound.setStreamAttributes(steady, 0, -1);
    EXPECT_NEAR(settled(sound) / full, 1.0, 0.05) << "-1 keeps the stored volume";
    sound.setSoundVolume(40);
    sound.setStreamAttributes(steady, 0, -7); // below 0: the sound volume
    // A negative volume takes the sound volume, 40, and the sound volume also scales the output,
    // so the ratio is 0.4 × 0.4 = 0.16.
    EXPECT_NEAR(settled(sound) / full, 0.16, 0.03);
    sound.setSoundVolume(100);
    sound.setStreamAttributes(steady, 0, 100);

    // Mean absolute sample of one channel of the interleaved stereo output, 0 for left and 1 for
    // right.
    const auto side = [&](int channel) {
        listen(sound, 0.03);
        const auto out = renderStereo(sound, 0.1);
        double sum = 0;
        for (size_t i = static_cast<size_t>(channel); i < out.size(); i += 2)
            sum += std::abs(static_cast<int>(out[i]));
        return sum / static_cast<double>(out.size() / 2);
    };
    sound.setStreamAttributes(steady, 100, 100);
    EXPECT_LT(side(0), side(1) * 0.05) << "panned right";
    sound.setStreamAttributes(steady, 0, 100);
    EXPECT_LT(side(0), side(1) * 0.05) << "a pan of 0 leaves the pan";
    sound.setStreamAttributes(steady, -300, 100);
    EXPECT_LT(side(1), side(0) * 0.05) << "panned left";

    sound.pauseStream(steady);
    EXPECT_FALSE(sound.isStreamPlaying(steady));
    EXPECT_LT(settled(sound, 0.05), kSilent);
    // Playing again with the fourth argument false brings the paused stream back.
    sound.playStream(steady, true, 0, false, -1);
    EXPECT_GT(listen(sound, 0.05), 500.0);
    // Unlike paused music, streams fall silent on pauseAll and come back on resumeAll.
    sound.pauseAll();
    EXPECT_LT(settled(sound, 0.05), kSilent);
    sound.resumeAll();
    EXPECT_TRUE(sound.isStreamPlaying(steady));
    sound.stopStream(steady);
    EXPECT_FALSE(sound.isStreamPlaying(steady));
    EXPECT_LT(settled(sound, 0.05), kSilent);

    // short.ogg lasts 0.3 s: looped, it still plays after 1 s; unlooped, it has ended by then.
    sound.playStream("sounds/short.ogg", true, 0, true, -1);
    listen(sound, 1.0);
    EXPECT_TRUE(sound.isStreamPlaying("sounds/short.ogg")) << "looping";
    sound.playStream("sounds/short.ogg", false, 0, true, -1);
    listen(sound, 1.0);
    EXPECT_FALSE(sound.isStreamPlaying("sounds/short.ogg"));
}

} // namespace
