#include "engine/sound/soundTestSupport.h"

#include <filesystem>

using namespace filetest;
using namespace soundtest;

namespace {

// The sounds the build makes for the game, read through the real file manager.
TEST_F(SoundTest, SampleDataSoundsPlay)
{
    const std::string folder = OVENRUSH_BINARY_DIR "/app/Data";
    m_env.set("OVENRUSH_DATA_DIR", folder);
    cFileManager files("Data", "qrf");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder + "/sounds"))
        EXPECT_NE(entry.path().extension(), ".tones") << "descriptions stay out of the data folder";

    cSoundManager sound(nullptr);
    sound.loadSample("sounds/menu/click.ogg", 4, 100);
    ASSERT_EQ(sound.getSampleVolume("sounds/menu/click.ogg"), 100);
    sound.playSample("sounds/menu/click.ogg", -1);
    EXPECT_GT(listen(sound, 0.03), 500.0);
    listen(sound, 0.05);
    EXPECT_LT(listen(sound, 0.2), kSilent) << "a click is short";

    sound.playMusic("Sounds/Music/Menu.ogg", true, true, false, 0.0f);
    ASSERT_TRUE(sound.isMusicPlaying());
    EXPECT_GT(listen(sound, 1.0), 300.0);
    listen(sound, 8.0);
    EXPECT_TRUE(sound.isMusicPlaying()) << "the menu music loops";
    EXPECT_GT(listen(sound, 1.0), 300.0);
}

TEST_F(SoundTest, OggMakerWritesTonesAndRejectsBadDescriptions)
{
    const std::string out = m_folder / "out.ogg";
    const char* const bad[] = {
        "", // no tones
        "tone at=0 freq=440\n", // no length
        "tone length=1 freq=H4\n", // not a note
        "tone length=1 freq=A4.5\n", // not an octave
        "tone length=1 volume=2\n", // out of range
        "tone length=1 wave=saw\n", // unknown wave
        "tone length=1 colour=red\n", // unknown key
        "tone length=abc\n", // not a number
        "rate\ntone length=1\n", // a statement without its value
        "speed 3\ntone length=1\n", // unknown statement
    };
    for (const char* description : bad) {
        SCOPED_TRACE(description);
        EXPECT_NE(oggmake(description, out, m_folder.path()), 0);
        EXPECT_FALSE(std::filesystem::exists(out));
    }

    // A4 is 440 Hz: about 880 zero crossings a second.
    ASSERT_EQ(oggmake("rate 44100\n# a comment\ntone length=1 freq=A4 volume=0.5 release=0 # tail\n", data("a4.ogg"),
                      m_folder.path()),
              0);
    auto files = make();
    cSoundManager sound(nullptr);
    sound.loadSample("a4.ogg", 1, 100);
    sound.playSample("a4.ogg", -1);
    renderStereo(sound, 0.1);
    const auto mix = renderStereo(sound, 0.5);
    int crossings = 0;
    for (size_t i = 2; i < mix.size(); i += 2)
        crossings += (mix[i - 2] < 0) != (mix[i] < 0);
    EXPECT_NEAR(crossings, 440, 6);
}

} // namespace
