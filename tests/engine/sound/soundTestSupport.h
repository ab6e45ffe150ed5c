#pragma once
// Sounds for the sound manager's tests (constant-level WAV bytes, Ogg files made by the
// build's Ogg maker) and a sound manager on a loopback device, so a test hears the mix.
#include "engine/sound/cSoundManager.h"
#include "engine/storage/fileManagerFixture.h"
#include "engine/timer/cTimer.h"
#include "platform/clock/clock.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace soundtest {

constexpr uint32_t kRate = 44100;
// The mixer's floor: a level below this is silence.
constexpr double kSilent = 5.0;

// Mono 16-bit WAV at one constant level: what is heard is easy to measure.
inline std::string constantWav(double seconds, int16_t value = 8000)
{
    const uint32_t frames = static_cast<uint32_t>(seconds * kRate);
    std::string out = "RIFF";
    filetest::putLe32(out, 36 + frames * 2);
    out += "WAVEfmt ";
    filetest::putLe32(out, 16);
    out += std::string("\x01\x00\x01\x00", 4); // PCM, mono
    filetest::putLe32(out, kRate);
    filetest::putLe32(out, kRate * 2);
    out += std::string("\x02\x00\x10\x00", 4); // block 2 bytes, 16 bits
    out += "data";
    filetest::putLe32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        out.push_back(static_cast<char>(value & 0xFF));
        out.push_back(static_cast<char>((value >> 8) & 0xFF));
    }
    return out;
}

// Runs the Ogg maker on a description; its exit code.
inline int oggmake(const std::string& description, const std::string& output, const std::string& folder)
{
    const std::string source = folder + "sound.tones";
    filetest::writeBytes(source, description);
    // Appended, not a literal after a temporary: gcc 12 misreads that at -O3.
    std::string command(OVENRUSH_OGGMAKE);
    command.append(" '").append(source).append("' '").append(output).append("' 2>/dev/null");
    return std::system(command.c_str());
}

class SoundTest : public filetest::FileManagerTest {
protected:
    void SetUp() override
    {
        FileManagerTest::SetUp();
        cSoundManager::setDeviceOpener(
            [](platform::cAudioDevice& device, uint32_t frequency) { return device.openLoopback(frequency); });
        platform::setMillisecondSource([this] { return m_now; });
    }
    void TearDown() override
    {
        cSoundManager::setDeviceOpener({});
        platform::setMillisecondSource({});
    }

    // Mean level of both sides over the next stretch of the mix.
    static double listen(cSoundManager& sound, double seconds)
    {
        const size_t frames = static_cast<size_t>(seconds * kRate);
        std::vector<int16_t> out(frames * 2);
        sound.getDevice().render(out.data(), static_cast<uint32_t>(frames));
        double sum = 0;
        for (int16_t v : out)
            sum += std::abs(static_cast<int>(v));
        return frames ? sum / static_cast<double>(out.size()) : 0.0;
    }
    // The level once a change has taken hold: the mixer ramps gains over a few milliseconds.
    static double settled(cSoundManager& sound, double seconds = 0.1)
    {
        listen(sound, 0.03);
        return listen(sound, seconds);
    }
    std::vector<int16_t> renderStereo(cSoundManager& sound, double seconds)
    {
        std::vector<int16_t> out(static_cast<size_t>(seconds * kRate) * 2);
        sound.getDevice().render(out.data(), static_cast<uint32_t>(out.size() / 2));
        return out;
    }
    // One frame of the given length: the timer advances, then the sound manager's update runs.
    void frame(cTimer& timer, cSoundManager& sound, uint32_t ms)
    {
        m_now += ms;
        timer.update();
        sound.update();
    }

    // What was thrown, marked by kind: only narrow texts reach the top levels' handlers.
    static std::string thrownKind(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const std::string& text) {
            return "narrow: " + text;
        } catch (const cNarrowString& text) {
            return "narrow: " + text.str();
        } catch (const char* text) {
            return std::string("narrow: ") + text;
        } catch (const std::exception& error) {
            return std::string("exception: ") + error.what();
        } catch (...) {
            return "something else";
        }
        return "nothing";
    }

    uint32_t m_now = 1000;
};

} // namespace soundtest
