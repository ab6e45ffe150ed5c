// oggmake: writes a mono Ogg Vorbis file from a text description of tones.
//
//   oggmake DESCRIPTION OUTPUT.ogg
//
// The description has one statement a line; '#' starts a comment.
//   rate 22050             sample rate in Hz (default 22050)
//   length 4.0             total length in seconds (default: the end of the last tone)
//   tone at=0 length=0.5 freq=A4 to=440 volume=0.5 attack=0.01 release=0.1 wave=sine
// A tone starts at `at` seconds and lasts `length` seconds. `freq` is in Hz or a note name
// (C4, F#3, Bb5; A4 = 440 Hz); `to` slides the pitch to that frequency over the tone.
// `volume` is 0 to 1; `attack` and `release` are linear ramps in seconds at the start and end.
// `wave` is sine, triangle, square or noise. Tones that overlap are added together.
#include "tools/vorbisEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class Wave { sine, triangle, square, noise };

struct Tone {
    double at = 0, length = 0, freq = 440, to = 0, volume = 0.5, attack = 0.005, release = 0.02;
    Wave wave = Wave::sine;
};

struct Description {
    uint32_t rate = 22050;
    double length = -1;
    std::vector<Tone> tones;
};

[[noreturn]] void fail(int line, const std::string& message)
{
    throw std::runtime_error("line " + std::to_string(line) + ": " + message);
}

double number(int line, const std::string& key, const std::string& text, double low, double high)
{
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(value))
        fail(line, key + " is not a number: " + text);
    if (value < low || value > high)
        fail(line, key + " is out of range: " + text);
    return value;
}

// A frequency in Hz or a note name such as A4, C#5 or Bb3.
double frequency(int line, const std::string& key, const std::string& text)
{
    static const std::map<char, int> steps = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                              {'G', -2}, {'A', 0},  {'B', 2}};
    const auto step =
        text.empty() ? steps.end() : steps.find(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
    if (step == steps.end())
        return number(line, key, text, 1, 20000);
    int semitones = step->second;
    size_t i = 1;
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        semitones += text[i] == '#' ? 1 : -1;
        ++i;
    }
    const int octave = static_cast<int>(number(line, key, text.substr(i), 0, 9));
    if (text.substr(i) != std::to_string(octave))
        fail(line, key + " is not a note: " + text);
    return 440.0 * std::pow(2.0, (semitones + 12 * (octave - 4)) / 12.0);
}

Wave wave(int line, const std::string& text)
{
    if (text == "sine")
        return Wave::sine;
    if (text == "triangle")
        return Wave::triangle;
    if (text == "square")
        return Wave::square;
    if (text == "noise")
        return Wave::noise;
    fail(line, "unknown wave: " + text);
}

Tone parseTone(int line, std::istringstream& words)
{
    Tone tone;
    bool hasLength = false;
    std::string word;
    while (words >> word) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos || eq == 0)
            fail(line, "expected key=value, got " + word);
        const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        if (key == "at")
            tone.at = number(line, key, value, 0, 600);
        else if (key == "length") {
            tone.length = number(line, key, value, 0.001, 600);
            hasLength = true;
        } else if (key == "freq")
            tone.freq = frequency(line, key, value);
        else if (key == "to")
            tone.to = frequency(line, key, value);
        else if (key == "volume")
            tone.volume = number(line, key, value, 0, 1);
        else if (key == "attack")
            tone.attack = number(line, key, value, 0, 600);
        else if (key == "release")
            tone.release = number(line, key, value, 0, 600);
        else if (key == "wave")
            tone.wave = wave(line, value);
        else
            fail(line, "unknown key: " + key);
    }
    if (!hasLength)
        fail(line, "a tone needs a length");
    return tone;
}

Description parse(std::istream& in)
{
    Description d;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        std::string statement;
        if (!(words >> statement))
            continue;
        std::string value, extra;
        if (statement == "tone") {
            d.tones.push_back(parseTone(line, words));
            continue;
        }
        if (!(words >> value) || (words >> extra))
            fail(line, statement + " takes one value");
        if (statement == "rate")
            d.rate = static_cast<uint32_t>(number(line, statement, value, 8000, 96000));
        else if (statement == "length")
            d.length = number(line, statement, value, 0.001, 600);
        else
            fail(line, "unknown statement: " + statement);
    }
    if (d.tones.empty())
        throw std::runtime_error("the description has no tones");
    return d;
}

std::vector<float> render(const Description& d)
{
    double end = d.length;
    if (end < 0)
        for (const Tone& t : d.tones)
            end = std::max(end, t.at + t.length);
    std::vector<float> pcm(static_cast<size_t>(std::ceil(end * d.rate)), 0.0f);
    uint32_t noise = 0x2545F491u; // fixed seed: the same description always gives the same file
    for (const Tone& t : d.tones) {
        const size_t first = static_cast<size_t>(t.at * d.rate);
        const size_t count = static_cast<size_t>(t.length * d.rate);
        double phase = 0;
        for (size_t i = 0; i < count && first + i < pcm.size(); ++i) {
            const double s = static_cast<double>(i) / d.rate;
            double envelope = 1.0;
            if (t.attack > 0 && s < t.attack)
                envelope = s / t.attack;
            if (t.release > 0 && t.length - s < t.release)
                envelope = std::min(envelope, (t.length - s) / t.release);
            const double hz = t.to > 0 ? t.freq + (t.to - t.freq) * s / t.length : t.freq;
            phase = std::fmod(phase + hz / d.rate, 1.0);
            double v = 0;
            switch (t.wave) {
            case Wave::sine: v = std::sin(2 * std::numbers::pi * phase); break;
            case Wave::triangle: v = 1 - 4 * std::abs(phase - 0.5); break;
            case Wave::square: v = phase < 0.5 ? 0.6 : -0.6; break; // softened: a full square is harsh
            case Wave::noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                v = noise / 2147483648.0 - 1.0;
                break;
            }
            pcm[first + i] += static_cast<float>(v * envelope * t.volume);
        }
    }
    for (float& v : pcm)
        v = std::clamp(v, -1.0f, 1.0f);
    return pcm;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: oggmake DESCRIPTION OUTPUT.ogg\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in)
            throw std::runtime_error("cannot read the description");
        const Description d = parse(in);
        const std::vector<float> pcm = render(d);
        const std::filesystem::path output(argv[2]);
        std::error_code ignored; // a folder that cannot be made shows as the write failing
        if (output.has_parent_path())
            std::filesystem::create_directories(output.parent_path(), ignored);
        std::vector<uint8_t> ogg;
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        if (!out || !tools::encodeVorbis(pcm, 1, d.rate, 0x0e5e17, "oggmake", ogg) ||
            !out.write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size())) ||
            !out.flush())
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "oggmake: " << argv[1] << ": " << e.what() << "\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
