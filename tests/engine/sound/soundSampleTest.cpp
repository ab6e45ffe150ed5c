/*
 * Tests the sound manager against the loopback device that SoundTest installs. listen renders the
 * next stretch of the mix and returns the mean absolute sample level. Each test writes its WAV
 * files into the data folder, then calls make, then loads and plays samples. It checks channel
 * counts, stored volumes, log lines and the heard level. Levels are compared as ratios to a level
 * measured first, so the fixed level that constantWav writes cancels out.
 */
#include "engine/log/cLogManager.h"
#include "engine/sound/soundTestSupport.h"

using namespace filetest;
using namespace soundtest;

namespace {

// While one manager lives, building a second throws a std::exception with the text shown, and the
// global pointer stays on the first. Leaving the scope resets the pointer to null.
TEST_F(SoundTest, StartsLogsAndShutsDownAsTheOnlyInstance)
{
    auto files = make();
    {
        cLogManager logs;
        cSoundManager sound(nullptr);
        EXPECT_EQ(getSoundManager(), &sound);
        EXPECT_EQ(thrownKind([] { cSoundManager second(nullptr); }), "exception: Object already exist.");
        EXPECT_EQ(getSoundManager(), &sound);
    }
    EXPECT_EQ(getSoundManager(), nullptr);
    // The log is read only once both managers and the log manager are gone, so the release lines
    // are already written.
    const std::string log = readBytes(m_folder / "common/game.log");
    const char* lines[] = {"\t  initialize BASS\n", "\t  start BASS\n", "\t  release music\n", "\t  release sounds\n",
                           "\t  release BASS\n"};
    // Each search starts where the previous line was found, so the five lines must appear in this
    // order.
    size_t at = 0;
    for (const char* line : lines) {
        at = log.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << "in order in\n" << log;
    }
}

TEST_F(SoundTest, WithoutAnOutputTheGameRunsSilent)
{
    writeBytes(data("sounds/a.wav"), constantWav(0.5));
    auto files = make();
    // An opener that reports failure leaves a silent device. Loading, volumes, play, pause, resume
    // and stop must still run without throwing, and no "start BASS" line is logged.
    cSoundManager::setDeviceOpener([](platform::cAudioDevice&, uint32_t) { return false; });
    cLogManager logs;
    cSoundManager sound(nullptr);
    EXPECT_TRUE(sound.getDevice().isSilent());
    EXPECT_EQ(readBytes(m_folder / "common/game.log").find("start BASS"), std::string::npos);
    sound.loadSample("sounds/a.wav", 2, 80);
    EXPECT_EQ(sound.getSampleVolume("sounds/a.wav"), 80);
    sound.playSample("sounds/a.wav", -1);
    sound.pauseAll();
    sound.resumeAll();
    sound.stopAll();
}

// Each play takes a voice; a play beyond the voices takes one over, and the channel that had
// it drops out of the list, so the list never holds more channels than can sound.
TEST_F(SoundTest, SamplesGetOneToTenVoicesAndTheChannelListStaysBounded)
{
    writeBytes(data("sounds/long.wav"), constantWav(2.0));
    auto files = make();
    // The voice count asked for is clamped to 1..10: asking 0 gives 1 and asking 15 gives 10.
    // Every play of the 2-second sample is still sounding, so after 300 plays the list holds
    // exactly the voice count.
    const struct {
        uint32_t asked;
        size_t voices;
    } cases[] = {{0, 1}, {1, 1}, {4, 4}, {10, 10}, {15, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        cSoundManager sound(nullptr);
        sound.loadSample("sounds/long.wav", c.asked, 100);
        for (int i = 0; i < 300; ++i)
            sound.playSample("sounds/long.wav", -1);
        EXPECT_EQ(sound.getPlayedChannelCount(), c.voices);
        EXPECT_GT(listen(sound, 0.05), 1000.0);
    }
}

TEST_F(SoundTest, FinishedChannelsLeaveTheList)
{
    writeBytes(data("sounds/short.wav"), constantWav(0.02));
    auto files = make();
    cSoundManager sound(nullptr);
    sound.loadSample("sounds/short.wav", 10, 100);
    // Each 0.02 s sound ends inside the 0.05 s listen. After 200 plays only the last play's
    // channel remains, and pauseAll drops that ended one too.
    for (int i = 0; i < 200; ++i) {
        sound.playSample("sounds/short.wav", -1);
        listen(sound, 0.05); // the sound ends before the next play
    }
    EXPECT_EQ(sound.getPlayedChannelCount(), 1u);
    sound.pauseAll();
    EXPECT_EQ(sound.getPlayedChannelCount(), 0u);
}

// The effective level is sound volume x sample volume / 100; -1 plays at the stored volume.
TEST_F(SoundTest, SampleVolumesScaleWhatIsHeard)
{
    writeBytes(data("sounds/tone.wav"), constantWav(1.0));
    auto files = make();
    cSoundManager sound(nullptr);
    sound.loadSample("sounds/tone.wav", 1, 100);
    sound.playSample("sounds/tone.wav", -1);
    // The first short listen lets the gain ramp settle before the level is measured.
    listen(sound, 0.02);
    const double full = listen(sound, 0.05);
    ASSERT_GT(full, 2000.0);

    // Heard level is soundVolume × volume / 100, relative to full. For example, {50, 50, -1} gives
    // 50 × 50 / 100 = 25%. A play volume other than -1 replaces the stored one: 150 is clamped to
    // 100 and stored, and 0 plays silent and stores 0.
    const struct {
        int32_t soundVolume, storedVolume, playVolume;
        double heard;
        int32_t storedAfter;
    } cases[] = {
        {100, 50, -1, 0.5, 50}, {100, 50, 70, 0.7, 70},   {50, 100, -1, 0.5, 100}, {50, 50, -1, 0.25, 50},
        {100, 40, 0, 0.0, 0},   {100, 30, 150, 1.0, 100}, {-3, 50, -1, 0.5, 50}, // a negative sound volume counts as
                                                                                 // 100
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.soundVolume << " " << c.storedVolume << " " << c.playVolume);
        sound.setSoundVolume(c.soundVolume);
        sound.setSampleVolume("sounds/tone.wav", c.storedVolume);
        sound.playSample("sounds/tone.wav", c.playVolume);
        listen(sound, 0.02);
        EXPECT_NEAR(listen(sound, 0.05) / full, c.heard, 0.03);
        EXPECT_EQ(sound.getSampleVolume("sounds/tone.wav"), c.storedAfter);
    }
    // The last case set -3, which reads back as 100. 150 clamps to 100, and 0 is kept.
    EXPECT_EQ(sound.getSoundVolume(), 100);
    sound.setSoundVolume(150);
    EXPECT_EQ(sound.getSoundVolume(), 100);
    sound.setSoundVolume(0);
    EXPECT_EQ(sound.getSoundVolume(), 0);
}

TEST_F(SoundTest, SampleVolumeBookkeeping)
{
    writeBytes(data("sounds/a.wav"), constantWav(0.1));
    auto files = make();
    cSoundManager sound(nullptr);
    // The load volume is stored unclamped. A second load of the same path keeps the first volume.
    sound.loadSample("sounds/a.wav", 4, 250); // stored as given
    EXPECT_EQ(sound.getSampleVolume("sounds/a.wav"), 250);
    sound.loadSample("sounds/a.wav", 4, 10); // already loaded: nothing changes
    EXPECT_EQ(sound.getSampleVolume("sounds/a.wav"), 250);
    // A negative volume returns 100. An unknown path also returns 100 and stays unregistered, so
    // it reads back as -1.
    EXPECT_EQ(sound.setSampleVolume("sounds/a.wav", -5), 100);
    EXPECT_EQ(sound.setSampleVolume("sounds/a.wav", 60), 60);
    EXPECT_EQ(sound.getSampleVolume("sounds/a.wav"), 60);
    // The sample table compares paths case for case, although file lookup (see the missing and
    // packed files below) ignores case.
    EXPECT_EQ(sound.getSampleVolume("sounds/A.wav"), -1) << "paths compare exactly";
    EXPECT_EQ(sound.setSampleVolume("sounds/none.wav", 120), 100);
    EXPECT_EQ(sound.getSampleVolume("sounds/none.wav"), -1);
}

TEST_F(SoundTest, UnknownDamagedAndMissingSamples)
{
    // The file has a RIFF/WAVE header but no decodable content. Loading it registers nothing and
    // throws nothing.
    writeBytes(data("sounds/junk.wav"), "RIFF....WAVEnot a sound at all");
    // Sounds may lie in pack files.
    writeBytes(data("sounds.qrf"), makePack({{"Sounds/Packed.wav", constantWav(0.5), 0x5A}}, 0x11223344));
    auto files = make();
    cSoundManager sound(nullptr);

    // Playing a sample that was never loaded adds no channel and stays silent.
    sound.playSample("sounds/never.wav", -1);
    EXPECT_EQ(sound.getPlayedChannelCount(), 0u);
    EXPECT_LT(listen(sound, 0.02), kSilent);

    sound.loadSample("sounds/junk.wav", 1, 50);
    EXPECT_EQ(sound.getSampleVolume("sounds/junk.wav"), -1) << "a sound that does not decode is not registered";
    sound.playSample("sounds/junk.wav", -1);
    EXPECT_EQ(sound.getPlayedChannelCount(), 0u);

    // A missing file throws a narrow text whose path is lowercased.
    EXPECT_EQ(thrownKind([&] { sound.loadSample("Sounds/None.wav", 1, 50); }),
              "narrow: File \"sounds/none.wav\" has not found.");
    EXPECT_EQ(sound.getSampleVolume("Sounds/None.wav"), -1);

    // The packed entry is found through a lowercase path and plays at full level.
    sound.loadSample("sounds/packed.wav", 1, 100);
    sound.playSample("sounds/packed.wav", -1);
    EXPECT_GT(listen(sound, 0.05), 2000.0);
}

// Both samples share one level, so while both sound the mix is twice the level of one.
TEST_F(SoundTest, PauseAllResumesOnlyWhatWasPlaying)
{
    writeBytes(data("sounds/long.wav"), constantWav(2.0, 6000));
    writeBytes(data("sounds/short.wav"), constantWav(0.05, 6000));
    auto files = make();
    cSoundManager sound(nullptr);
    sound.loadSample("sounds/long.wav", 1, 100);
    sound.loadSample("sounds/short.wav", 1, 100);
    sound.playSample("sounds/long.wav", -1);
    const double one = listen(sound, 0.02);
    sound.playSample("sounds/short.wav", -1);
    EXPECT_NEAR(listen(sound, 0.02) / one, 2.0, 0.1);
    listen(sound, 0.1); // the short sound has ended

    // pauseAll drops the ended short channel and keeps the long one. resumeAll brings back only
    // that one, and a second resumeAll leaves the level at one voice.
    sound.pauseAll();
    EXPECT_EQ(sound.getPlayedChannelCount(), 1u) << "the ended channel is gone";
    EXPECT_LT(listen(sound, 0.05), kSilent);
    sound.resumeAll();
    EXPECT_NEAR(listen(sound, 0.05) / one, 1.0, 0.05);
    sound.resumeAll(); // resuming what plays changes nothing
    EXPECT_NEAR(listen(sound, 0.05) / one, 1.0, 0.05);

    // stopAll leaves nothing for resumeAll to restart.
    sound.stopAll();
    EXPECT_LT(listen(sound, 0.05), kSilent);
    sound.resumeAll();
    EXPECT_LT(listen(sound, 0.05), kSilent) << "stopped channels do not resume";
}

} // namespace
