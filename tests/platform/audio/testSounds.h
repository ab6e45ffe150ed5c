#pragma once
// Sounds made in the tests: WAV and Ogg Vorbis bytes, and measures of rendered output.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace audiotest {

// 16-bit PCM WAV of interleaved samples.
std::vector<uint8_t> makeWav(uint32_t rate, uint16_t channels, const std::vector<int16_t>& samples);
// Ogg Vorbis of interleaved samples in -1..1.
std::vector<uint8_t> makeOgg(uint32_t rate, int channels, const std::vector<float>& samples);

std::vector<int16_t> constantPcm(size_t frames, uint16_t channels, int16_t value);
// The Ogg Vorbis file with its first codebook's code lengths all set to one: every header still
// reads, with valid page checksums, but the decoder cannot be built from the codebooks.
std::vector<uint8_t> overfullCodebook(std::vector<uint8_t> ogg);

std::vector<float> sinePcm(uint32_t rate, size_t frames, int channels, double hz, float amplitude);

// Mean absolute level of one channel (0 left, 1 right) of interleaved stereo, frames [from, to).
double level(const std::vector<int16_t>& stereo, int channel, size_t from, size_t to);
// Number of frames in which either channel is louder than threshold.
size_t soundingFrames(const std::vector<int16_t>& stereo, int threshold = 200);

} // namespace audiotest
