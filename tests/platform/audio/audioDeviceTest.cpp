/*
 * Drives cAudioDevice in loopback mode, where each test pulls the mixed audio itself with render,
 * and also through its silent and real outputs. The testSounds helpers build sounds in memory as
 * WAV or Ogg bytes. loadSample turns WAV bytes into a sample with a set number of voices,
 * sampleChannel gives a playable handle on one of those voices, and createStream gives a handle on
 * Ogg data. The tests then drive handles through play, pause, stopChannel, setAttributes, setFlags
 * and setPosition, and judge the results from rendered frames and from activity and info.
 */
#include "platform/audio/cAudioDevice.h"
#include "testSounds.h"

#include <gtest/gtest.h>

#include "platform/audio/pcmSound.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

using namespace platform;
using namespace audiotest;

namespace {

// The loopback output and the test sounds share this rate, so any change in frequency comes only
// from setAttributes.
constexpr uint32_t kRate = 44100;

// A fresh loopback device opens for each test. Sound advances only when a test calls render, so
// timing is counted in frames, not in wall time.
struct Loopback : ::testing::Test {
    cAudioDevice device;
    Loopback() { EXPECT_TRUE(device.openLoopback(kRate)); }

    // The output is interleaved stereo 16-bit, two values per frame, whether the sounds are mono
    // or stereo.
    std::vector<int16_t> render(size_t frames)
    {
        std::vector<int16_t> out(frames * 2);
        device.render(out.data(), static_cast<uint32_t>(frames));
        return out;
    }

    // A mono (or stereo) sample of constant level: what is heard is easy to measure.
    AudioHandle constantSample(size_t frames, uint32_t voices, uint16_t channels = 1, int16_t value = 8000)
    {
        const auto wav = makeWav(kRate, channels, constantPcm(frames, channels, value));
        return device.loadSample(wav.data(), wav.size(), voices);
    }
};

} // namespace

TEST_F(Loopback, BadBytesAndUnknownHandlesFailWithoutHarm)
{
    // This starts like a RIFF WAVE header but holds no usable chunks, so loadSample must return
    // handle 0, as it does for null input.
    const std::string junk = "RIFF....WAVEjunk";
    EXPECT_EQ(device.loadSample(junk.data(), junk.size(), 1), 0u);
    EXPECT_EQ(device.loadSample(nullptr, 0, 1), 0u);
    const auto wav = makeWav(kRate, 1, constantPcm(100, 1, 1));
    EXPECT_EQ(device.createStream(wav.data(), wav.size()), 0u) << "streams are Ogg only";
    // Handle 0 means failure, so every call given 0 or an unknown handle such as 77 answers 0,
    // false, -1 or stopped.
    EXPECT_EQ(device.sampleChannel(0), 0u);
    EXPECT_EQ(device.sampleChannel(12345), 0u);
    EXPECT_FALSE(device.play(0, true));
    EXPECT_FALSE(device.pause(77));
    EXPECT_FALSE(device.stopChannel(77));
    EXPECT_FALSE(device.setAttributes(77, 0, 50, 0));
    EXPECT_FALSE(device.setFlags(77, kChannelLoop));
    EXPECT_FALSE(device.freeStream(77));
    EXPECT_EQ(device.secondsToBytes(77, 1.0), -1);
    EXPECT_EQ(device.activity(77), ChannelActivity::stopped);
    ChannelInfo info;
    EXPECT_FALSE(device.info(77, info));
}

TEST_F(Loopback, VolumeScalesWhatIsHeard)
{
    // The sample lasts one second, longer than the 2000 frames rendered, so it is still sounding
    // while it is measured.
    const AudioHandle sample = constantSample(kRate, 2);
    ASSERT_NE(sample, 0u);
    double levels[3] = {};
    const int volumes[3] = {100, 50, 0};
    for (int i = 0; i < 3; ++i) {
        const AudioHandle ch = device.sampleChannel(sample);
        ASSERT_TRUE(device.setAttributes(ch, kKeepFrequency, volumes[i], kKeepPan));
        ASSERT_TRUE(device.play(ch, true));
        const auto out = render(2000);
        // The levels of both sides are added, so volume 50 should give about half the level of
        // volume 100, and volume 0 next to nothing.
        levels[i] = level(out, 0, 1000, 2000) + level(out, 1, 1000, 2000);
        device.stopChannel(ch);
    }
    EXPECT_GT(levels[0], 4000);
    EXPECT_NEAR(levels[1] / levels[0], 0.5, 0.03);
    EXPECT_LT(levels[2], 5);
}

TEST_F(Loopback, PanMovesMonoAndStereoSoundsBetweenTheSides)
{
    // The same four pans run on a mono sample and a stereo sample. Full left or right must leave
    // the other side under 5 %, centre must be even within 2 %, and -50 must lean left while the
    // right is still louder than at full left.
    for (uint16_t channels : {uint16_t(1), uint16_t(2)}) {
        const AudioHandle sample = constantSample(kRate, 1, channels);
        ASSERT_NE(sample, 0u);
        struct {
            int pan;
            double left, right;
        } cases[] = {{-100, 0, 0}, {0, 0, 0}, {100, 0, 0}, {-50, 0, 0}};
        for (auto& c : cases) {
            const AudioHandle ch = device.sampleChannel(sample);
            device.setAttributes(ch, kKeepFrequency, 100, c.pan);
            device.play(ch, true);
            const auto out = render(2000);
            c.left = level(out, 0, 1000, 2000);
            c.right = level(out, 1, 1000, 2000);
            device.stopChannel(ch);
        }
        SCOPED_TRACE(channels);
        EXPECT_GT(cases[0].left, 2000);
        EXPECT_LT(cases[0].right, cases[0].left * 0.05);
        EXPECT_NEAR(cases[1].left, cases[1].right, cases[1].left * 0.02);
        EXPECT_GT(cases[2].right, 2000);
        EXPECT_LT(cases[2].left, cases[2].right * 0.05);
        EXPECT_GT(cases[3].left, cases[3].right * 1.5);
        EXPECT_GT(cases[3].right, cases[0].right);
    }
}

TEST_F(Loopback, FrequencyChangesHowLongASampleLasts)
{
    // The sample is 4410 frames, 0.1 s at kRate. Doubling the frequency halves the frames heard to
    // 2205, and halving it doubles them to 8820.
    const AudioHandle sample = constantSample(4410, 1);
    struct {
        int32_t frequency;
        size_t frames;
    } cases[] = {{kKeepFrequency, 4410},
                 {2 * kRate, 2205},
                 {kKeepFrequency, 2205},
                 {kOriginalFrequency, 4410},
                 {kRate / 2, 8820}};
    // One channel serves every case. kKeepFrequency therefore keeps the double rate set just
    // before it (2205 frames), and kOriginalFrequency returns to the sample's own rate.
    AudioHandle ch = device.sampleChannel(sample);
    for (const auto& c : cases) {
        ASSERT_TRUE(device.setAttributes(ch, c.frequency, kKeepVolume, kKeepPan));
        ASSERT_TRUE(device.play(ch, true));
        // 12000 frames outlast the longest case, so the channel has stopped by the time activity
        // is read.
        const auto heard = soundingFrames(render(12000));
        EXPECT_NEAR(double(heard), double(c.frames), 8.0) << c.frequency;
        EXPECT_EQ(device.activity(ch), ChannelActivity::stopped);
    }
    ChannelInfo info;
    ASSERT_TRUE(device.info(ch, info));
    EXPECT_EQ(info.frequency, kRate);
    EXPECT_EQ(info.channels, 1u);
    EXPECT_FALSE(device.setAttributes(ch, -2, kKeepVolume, kKeepPan));
}

TEST_F(Loopback, LoopingPausingAndRestarting)
{
    const AudioHandle sample = constantSample(2000, 1);
    const AudioHandle ch = device.sampleChannel(sample);
    ChannelInfo info;
    ASSERT_TRUE(device.info(ch, info));
    // The loop flag is added to the flags the channel already has, not set on its own.
    ASSERT_TRUE(device.setFlags(ch, info.flags | kChannelLoop));
    ASSERT_TRUE(device.info(ch, info));
    EXPECT_EQ(info.flags & kChannelLoop, kChannelLoop);

    device.play(ch, true);
    // 7000 frames is three and a half rounds of the 2000-frame sample.
    EXPECT_EQ(soundingFrames(render(7000)), 7000u) << "a looping sample goes round";
    EXPECT_EQ(device.activity(ch), ChannelActivity::playing);

    ASSERT_TRUE(device.pause(ch));
    EXPECT_EQ(device.activity(ch), ChannelActivity::paused);
    EXPECT_EQ(soundingFrames(render(3000)), 0u);
    // pause returns false for a channel that is already paused.
    EXPECT_FALSE(device.pause(ch)) << "pausing twice";

    // Resume without restart: 7000 frames were played, so 1000 remain of the round.
    device.setFlags(ch, 0);
    ASSERT_TRUE(device.play(ch, false));
    EXPECT_NEAR(double(soundingFrames(render(5000))), 1000.0, 8.0);
    EXPECT_EQ(device.activity(ch), ChannelActivity::stopped);

    // After play(false) and 500 frames the channel is partway through. play(true) restarts it, so
    // a full 2000 frames follow rather than 1500.
    device.play(ch, false);
    render(500);
    device.play(ch, true); // from the top again
    EXPECT_NEAR(double(soundingFrames(render(5000))), 2000.0, 8.0);
}

TEST_F(Loopback, AFullSampleTakesTheVoiceThatHasPlayedFurthest)
{
    // With 8000 frames and two voices, a starts at frame 0, b starts at 2000, and c is asked for
    // at 4000, while both voices are still sounding.
    const size_t length = 8000;
    const AudioHandle sample = constantSample(length, 2, 1, 6000);
    const AudioHandle a = device.sampleChannel(sample);
    device.play(a, true);
    const auto one = render(2000);
    const AudioHandle b = device.sampleChannel(sample);
    device.play(b, true);
    const auto two = render(2000);
    const AudioHandle c = device.sampleChannel(sample); // both voices busy: a has played 4000, b 2000
    device.play(c, true);
    EXPECT_NE(c, a);
    EXPECT_EQ(device.activity(a), ChannelActivity::stopped) << "the taken voice's old handle is dead";
    EXPECT_FALSE(device.play(a, false));
    EXPECT_EQ(device.activity(b), ChannelActivity::playing);
    EXPECT_EQ(device.activity(c), ChannelActivity::playing);

    // single is the level of one voice. While a and b both sound, the level is twice that, so
    // voices add together rather than replace each other.
    const double single = level(one, 0, 500, 2000);
    EXPECT_NEAR(level(two, 0, 500, 2000), 2 * single, single * 0.05);
    // b sounds until 10000 frames, c until 12000; had b been taken, only c would sound from 8000.
    const auto rest = render(7000);
    // rest starts at overall frame 4000, so its frames 4500 to 5500 are 8500 to 9500 overall, when
    // b and c both sound. Frames 6200 to 6900 come after b ends at 10000, when only c is left.
    EXPECT_NEAR(level(rest, 0, 4500, 5500), 2 * single, single * 0.05);
    EXPECT_NEAR(level(rest, 0, 6200, 6900), single, single * 0.05);
    EXPECT_EQ(device.activity(b), ChannelActivity::stopped);

    // A free voice is preferred to a busy one.
    const AudioHandle d = device.sampleChannel(sample);
    device.play(d, true);
    render(100);
    // By now b has ended and its voice is free. c is still playing, so d took the free voice.
    EXPECT_EQ(device.activity(c), ChannelActivity::playing);
    EXPECT_EQ(device.activity(d), ChannelActivity::playing);
}

TEST_F(Loopback, SampleVoicesShareTheSourcesAskedFor)
{
    // More voices than sources: while all of them are held sounding, one more stays silent;
    // once they stop, any sample's voice takes one over, and a stream still has its own.
    const size_t length = 4000;
    std::vector<AudioHandle> samples;
    // Eight samples of ten voices ask for 80 voices. sampleChannel returns 0 for every request
    // beyond cAudioDevice::sampleSources.
    for (int i = 0; i < 8; ++i)
        samples.push_back(constantSample(length, 10));
    std::vector<AudioHandle> channels;
    size_t refused = 0;
    for (AudioHandle sample : samples)
        for (int voice = 0; voice < 10; ++voice) {
            const AudioHandle channel = device.sampleChannel(sample);
            refused += channel == 0;
            if (channel != 0) {
                channels.push_back(channel);
                device.play(channel, true);
            }
        }
    EXPECT_EQ(refused, 80 - cAudioDevice::sampleSources);
    render(10);
    const auto sounding = [&] {
        return std::count_if(channels.begin(), channels.end(),
                             [&](AudioHandle channel) { return device.activity(channel) == ChannelActivity::playing; });
    };
    EXPECT_EQ(sounding(), std::ptrdiff_t(cAudioDevice::sampleSources));

    // The stream plays while every sample source is held, so if it sounds, streams do not draw on
    // that pool.
    const auto ogg = makeOgg(kRate, 2, sinePcm(kRate, 8820, 2, 441, 0.5f));
    const AudioHandle stream = device.createStream(ogg.data(), ogg.size());
    ASSERT_NE(stream, 0u);
    device.play(stream, true);
    render(10);
    EXPECT_EQ(device.activity(stream), ChannelActivity::playing) << "streams keep sources of their own";
    device.stopChannel(stream);

    // 4000 frames is the whole length of the samples, so every held voice has ended and let its
    // source go.
    render(length);
    EXPECT_EQ(sounding(), 0);
    channels.clear();
    // One new voice for each sample, eight in all, each taking a source released above.
    for (AudioHandle sample : samples) {
        channels.push_back(device.sampleChannel(sample));
        device.play(channels.back(), true);
    }
    render(10);
    EXPECT_EQ(sounding(), std::ptrdiff_t(samples.size()))
        << "the last samples' voices took sources the first ones let go";
}

TEST_F(Loopback, DeviceStopHoldsEverythingInPlace)
{
    // The device is stopped after 1000 of 3000 frames. Nothing sounds while it is stopped, and
    // after start the remaining 2000 frames play.
    const AudioHandle ch = device.sampleChannel(constantSample(3000, 1));
    device.play(ch, true);
    render(1000);
    ASSERT_TRUE(device.stop());
    EXPECT_EQ(soundingFrames(render(5000)), 0u);
    ASSERT_TRUE(device.start());
    EXPECT_NEAR(double(soundingFrames(render(5000))), 2000.0, 8.0);
}

namespace {

// Each test gets the same stereo Ogg tone of 8820 frames on a fresh loopback device.
struct Streams : Loopback {
    // 0.2 s of a 441 Hz tone, stereo.
    const std::vector<uint8_t> ogg = makeOgg(kRate, 2, sinePcm(kRate, 8820, 2, 441, 0.5f));
};

} // namespace

TEST_F(Streams, PlaysToTheEndOrLoops)
{
    const AudioHandle s = device.createStream(ogg.data(), ogg.size());
    ASSERT_NE(s, 0u);
    ChannelInfo info;
    ASSERT_TRUE(device.info(s, info));
    EXPECT_EQ(info.frequency, kRate);
    EXPECT_EQ(info.channels, 2u);
    // A new stream has no flags set, so it does not loop.
    EXPECT_EQ(info.flags, 0u);

    ASSERT_TRUE(device.play(s, true));
    EXPECT_EQ(device.activity(s), ChannelActivity::playing);
    auto out = render(20000);
    EXPECT_GT(level(out, 0, 1000, 8000), 3000);
    // Frames from 9000 on must be silent, because the 8820-frame tone has ended and nothing
    // repeats it.
    EXPECT_EQ(soundingFrames(std::vector<int16_t>(out.begin() + 2 * 9000, out.end())), 0u);
    EXPECT_EQ(device.activity(s), ChannelActivity::stopped);

    ASSERT_TRUE(device.setFlags(s, kChannelLoop));
    // play(false) on a stream that has ended starts it from the beginning.
    ASSERT_TRUE(device.play(s, false)); // ended: starts over
    out = render(40000);
    // 40000 frames is more than four rounds of 8820.
    EXPECT_GT(level(out, 1, 35000, 40000), 3000) << "still sounding after four rounds";
    EXPECT_EQ(device.activity(s), ChannelActivity::playing);

    device.setFlags(s, 0);
    // Clearing the loop flag lets the current round finish, and 20000 frames is enough for it to
    // end.
    render(20000);
    EXPECT_EQ(device.activity(s), ChannelActivity::stopped);
    EXPECT_TRUE(device.freeStream(s));
    // A freed handle reads as stopped, the same answer activity gives for unknown handles.
    EXPECT_EQ(device.activity(s), ChannelActivity::stopped);
}

TEST_F(Streams, PositionPauseStopAndResume)
{
    const AudioHandle s = device.createStream(ogg.data(), ogg.size());
    const int64_t bytes = device.secondsToBytes(s, 0.15);
    // 0.15 s at 44100 Hz is 6615 frames, and two channels of two bytes each make 26460 bytes.
    EXPECT_EQ(bytes, 6615 * 2 * 2);
    ASSERT_TRUE(device.setPosition(s, static_cast<uint64_t>(bytes)));
    // The stream ends at 8820 frames, which is 35280 bytes, so 8821 frames lies past the end.
    EXPECT_FALSE(device.setPosition(s, 8821 * 4)) << "past the end";
    ASSERT_TRUE(device.play(s, false));
    // From frame 6615, only 2205 frames remain. The test accepts any count within 120 frames of
    // that.
    EXPECT_NEAR(double(soundingFrames(render(10000))), 8820.0 - 6615, 120.0);

    // Pause and stop keep the place; restart does not.
    device.play(s, true);
    // The steps are: restart from the top, render 2000 frames, pause for 3000 frames, then render
    // another 2000. That leaves 4000 frames played. stopChannel keeps that place, so 4820 frames
    // remain afterwards.
    render(2000);
    ASSERT_TRUE(device.pause(s));
    EXPECT_EQ(device.activity(s), ChannelActivity::paused);
    EXPECT_EQ(soundingFrames(render(3000)), 0u);
    device.play(s, false);
    render(2000);
    ASSERT_TRUE(device.stopChannel(s));
    EXPECT_EQ(device.activity(s), ChannelActivity::stopped);
    EXPECT_EQ(soundingFrames(render(3000)), 0u);
    device.play(s, false);
    EXPECT_NEAR(double(soundingFrames(render(10000))), 8820.0 - 4000, 120.0);

    // Volume and pan apply to streams as to samples.
    device.setAttributes(s, kKeepFrequency, 50, -100);
    // Volume 50 with pan -100 must keep the left side clearly sounding and the right side nearly
    // silent.
    device.play(s, true);
    const auto out = render(4000);
    EXPECT_GT(level(out, 0, 1000, 4000), 1000);
    EXPECT_LT(level(out, 1, 1000, 4000), 50);
}

TEST_F(Streams, DamagedStreamsFail)
{
    // Cuts of 0, 10, 60 and 200 bytes end the data before a whole stream can be read, so each must
    // give handle 0.
    for (size_t cut : {size_t(0), size_t(10), size_t(60), size_t(200)}) {
        std::vector<uint8_t> part(ogg.begin(), ogg.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(device.createStream(part.data(), part.size()), 0u) << cut;
    }
    // overfullCodebook alters the same Ogg data, and createStream must refuse that as well.
    const auto overfull = overfullCodebook(ogg);
    EXPECT_EQ(device.createStream(overfull.data(), overfull.size()), 0u);
}

// Sounds that other programs made, where the machine has some: each decodes whole or fails, and
// streams, loops and jumps without harm.
TEST_F(Loopback, SoundsInstalledOnTheMachine)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // skip_permission_denied and the error_code overloads keep unreadable folders from throwing.
    // Any error ends the walk, and at most 40 files are taken.
    std::filesystem::recursive_directory_iterator it("/usr/share/sounds",
                                                     std::filesystem::directory_options::skip_permission_denied, error);
    for (; !error && it != std::filesystem::recursive_directory_iterator() && files.size() < 40; it.increment(error))
        if ((it->path().extension() == ".ogg" || it->path().extension() == ".oga") && it->is_regular_file(error))
            files.push_back(it->path());
    if (files.empty())
        GTEST_SKIP() << "no Ogg sounds installed";
    size_t decoded = 0;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        PcmSound pcm;
        // Decoding is checked separately from streaming. A decoded sound must be mono or stereo
        // and hold a whole number of interleaved frames.
        if (decodeSound(bytes.data(), bytes.size(), pcm)) {
            ++decoded;
            EXPECT_TRUE(pcm.channels == 1 || pcm.channels == 2) << path;
            EXPECT_EQ(pcm.samples.size() % pcm.channels, 0u) << path;
        }
        // Files that createStream refuses are skipped. The rest are looped, played, moved to 0.01
        // s and freed, none of which may fail.
        const AudioHandle s = device.createStream(bytes.data(), bytes.size());
        if (s == 0)
            continue;
        device.setFlags(s, kChannelLoop);
        device.play(s, true);
        render(8192);
        device.setPosition(s, static_cast<uint64_t>(device.secondsToBytes(s, 0.01)));
        render(2048);
        device.freeStream(s);
    }
    EXPECT_GT(decoded, 0u);
    std::printf("%zu installed sounds tried, %zu decoded\n", files.size(), decoded);
}

TEST(AudioOutput, NoOutputFallsBackToTheSilentDevice)
{
    cAudioDevice device;
    // A device name that does not exist makes openOutput fail and leaves the device closed.
    // openSilent still works after that.
    EXPECT_FALSE(device.openOutput(kRate, "no such output device"));
    EXPECT_FALSE(device.isOpen());
    ASSERT_TRUE(device.openSilent(kRate));
    EXPECT_TRUE(device.isSilent());
    EXPECT_TRUE(device.start());

    // 0.05 s of sound: it plays, then ends in about that time, as if heard.
    const auto wav = makeWav(kRate, 1, constantPcm(2205, 1, 5000));
    // voices is passed as 0, and the sample still loads and gives a channel.
    const AudioHandle sample = device.loadSample(wav.data(), wav.size(), 0);
    ASSERT_NE(sample, 0u);
    const AudioHandle ch = device.sampleChannel(sample);
    ASSERT_NE(ch, 0u);
    EXPECT_TRUE(device.setAttributes(ch, 0, 80, -20));
    ASSERT_TRUE(device.play(ch, true));
    EXPECT_EQ(device.activity(ch), ChannelActivity::playing);
    const auto ogg = makeOgg(kRate, 1, sinePcm(kRate, 2205, 1, 441, 0.5f));
    const AudioHandle s = device.createStream(ogg.data(), ogg.size());
    ASSERT_TRUE(device.play(s, true));
    // No render call drives the silent device, so the sounds advance by themselves. The test polls
    // every 10 ms, for up to 5 s, until both 0.05 s sounds have ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((device.activity(ch) != ChannelActivity::stopped || device.activity(s) != ChannelActivity::stopped) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(device.activity(ch), ChannelActivity::stopped);
    EXPECT_EQ(device.activity(s), ChannelActivity::stopped);
    device.close();
    EXPECT_FALSE(device.isOpen());
}

TEST(AudioOutput, TheDefaultOutputOpensUnderTheNullDriver)
{
    // OpenAL Soft reads ALSOFT_DRIVERS to choose its backends. This test runs only when that
    // variable names the null driver, under which the default output opens with no sound hardware.
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (!drivers || std::string(drivers) != "null")
        GTEST_SKIP() << "needs ALSOFT_DRIVERS=null";
    cAudioDevice device;
    ASSERT_TRUE(device.openOutput(kRate));
    // isSilent is false, which shows that openOutput used the driver rather than falling back to
    // the silent device.
    EXPECT_FALSE(device.isSilent());
    const auto ogg = makeOgg(kRate, 1, sinePcm(kRate, 4410, 1, 441, 0.5f));
    const AudioHandle s = device.createStream(ogg.data(), ogg.size());
    ASSERT_TRUE(device.play(s, true));
    EXPECT_EQ(device.activity(s), ChannelActivity::playing);
    EXPECT_TRUE(device.stop());
    EXPECT_TRUE(device.start());
}
