/*
 * Parses a RIFF WAVE file in memory chunk by chunk. It reads the format from the fmt chunk and
 * turns the first data chunk into 16-bit samples, skipping every other chunk. A data chunk that
 * comes before the fmt chunk makes the whole file fail.
 */
#include "platform/audio/pcmSound.h"

#include "platform/fs/byteOrder.h"

#include <cstring>

namespace platform {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

} // namespace

bool decodeWav(const uint8_t* data, size_t size, PcmSound& out)
{
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    uint16_t channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    size_t pos = 12;
    // A chunk header needs 8 bytes: a four-byte name, then a four-byte little-endian size.
    while (size - pos >= 8) {
        const uint8_t* chunk = data + pos;
        const size_t chunkSize = readU32(chunk + 4);
        const size_t body = pos + 8;
        const size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > available)
                return false;
            const uint8_t* f = data + body;
            uint16_t tag = readU16(f);
            // The extensible layout needs at least 40 bytes before its sub-format can be read.
            if (tag == kFormatExtensible && chunkSize >= 40)
                tag = readU16(f + 24); // the sub-format's first two bytes
            if (tag != kFormatPcm)
                return false;
            channels = readU16(f + 2);
            rate = readU32(f + 4);
            blockAlign = readU16(f + 12);
            bits = readU16(f + 14);
            // Checking blockAlign against channels and bits, 4 for 16-bit stereo, also keeps it
            // non-zero for the division below.
            if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate == 0 || rate > 384000 ||
                blockAlign != channels * bits / 8)
                return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return false;
            // Writers that stream often leave the size unset; take what is there.
            const size_t bytes = chunkSize < available ? chunkSize : available;
            const size_t frames = bytes / blockAlign;
            if (frames == 0 || frames * channels > kMaxDecodedSamples)
                return false;
            out.rate = rate;
            out.channels = channels;
            out.samples.resize(frames * channels);
            const uint8_t* s = data + body;
            for (size_t i = 0; i < frames * channels; ++i) {
                // 8-bit WAV samples are unsigned around 128, so 0 maps to -32768 and 255 to 32512.
                // 16-bit samples are little-endian and signed.
                if (bits == 8)
                    out.samples[i] = static_cast<int16_t>((s[i] - 128) * 256);
                else
                    out.samples[i] = static_cast<int16_t>(readU16(s + 2 * i));
            }
            return true;
        }
        if (chunkSize > available)
            return false;
        // Chunks are padded to an even length: a 7-byte body puts the next chunk 8 bytes on.
        pos = body + chunkSize + (chunkSize & 1);
        if (pos > size)
            return false;
    }
    // Reached when no data chunk follows a valid fmt chunk.
    return false;
}

} // namespace platform
