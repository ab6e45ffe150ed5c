#pragma once
// Decoded sound: interleaved signed 16-bit frames.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct PcmSound {
    uint32_t rate = 0;
    uint32_t channels = 0; // 1 or 2
    std::vector<int16_t> samples;

    size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// Decodes a whole Ogg Vorbis or WAV file held in memory (told apart by their first bytes).
// False for anything else, for damaged input, for more than two channels and for empty sounds.
bool decodeSound(const uint8_t* data, size_t size, PcmSound& out);

// WAV: PCM with 8 or 16 bits per sample, one or two channels.
bool decodeWav(const uint8_t* data, size_t size, PcmSound& out);

// Upper bound on decoded samples, so a small damaged file cannot claim unbounded memory.
constexpr size_t kMaxDecodedSamples = size_t(1) << 26;

} // namespace platform
