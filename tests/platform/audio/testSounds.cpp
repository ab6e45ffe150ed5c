#include "testSounds.h"

#include "tools/vorbisEncoder.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace audiotest {
namespace {

void put16(std::vector<uint8_t>& v, uint32_t x)
{
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}

void put32(std::vector<uint8_t>& v, uint32_t x)
{
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

} // namespace

std::vector<uint8_t> makeWav(uint32_t rate, uint16_t channels, const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> v = {'R', 'I', 'F', 'F'};
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    put32(v, 36 + dataBytes);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(v, 16);
    put16(v, 1);
    put16(v, channels);
    put32(v, rate);
    put32(v, rate * channels * 2);
    put16(v, channels * 2);
    put16(v, 16);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    put32(v, dataBytes);
    for (int16_t s : samples)
        put16(v, static_cast<uint16_t>(s));
    return v;
}

std::vector<uint8_t> makeOgg(uint32_t rate, int channels, const std::vector<float>& samples)
{
    std::vector<uint8_t> out;
    if (!tools::encodeVorbis(samples, channels, rate, 1, "", out))
        std::abort();
    return out;
}

std::vector<int16_t> constantPcm(size_t frames, uint16_t channels, int16_t value)
{
    return std::vector<int16_t>(frames * channels, value);
}

std::vector<float> sinePcm(uint32_t rate, size_t frames, int channels, double hz, float amplitude)
{
    std::vector<float> v(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            v[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                amplitude * static_cast<float>(std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
    return v;
}

double level(const std::vector<int16_t>& stereo, int channel, size_t from, size_t to)
{
    if (to <= from)
        return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += std::abs(stereo[i * 2 + static_cast<size_t>(channel)]);
    return sum / static_cast<double>(to - from);
}

size_t soundingFrames(const std::vector<int16_t>& stereo, int threshold)
{
    size_t n = 0;
    for (size_t i = 0; i + 1 < stereo.size(); i += 2)
        if (std::abs(stereo[i]) > threshold || std::abs(stereo[i + 1]) > threshold)
            ++n;
    return n;
}

} // namespace audiotest
