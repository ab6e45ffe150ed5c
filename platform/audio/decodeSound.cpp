/*
 * Decodes a whole sound held in memory into 16-bit PCM, choosing the decoder by the first four
 * bytes. RIFF data goes to decodeWav; Ogg data is opened, sized against kMaxDecodedSamples before
 * anything is allocated, then read to the end.
 */
#include "platform/audio/cOggReader.h"
#include "platform/audio/pcmSound.h"

#include <cstring>

namespace platform {

bool decodeSound(const uint8_t* data, size_t size, PcmSound& out)
{
    if (!data || size < 4)
        return false;
    if (std::memcmp(data, "RIFF", 4) == 0)
        return decodeWav(data, size, out);
    if (std::memcmp(data, "OggS", 4) != 0)
        return false;
    cOggReader reader;
    if (!reader.open(data, size))
        return false;
    const uint64_t total = reader.totalFrames();
    // Stereo with 2^25 frames reaches the cap exactly and is accepted; one frame more is refused.
    if (total * reader.channels() > kMaxDecodedSamples)
        return false;
    std::vector<int16_t> samples(static_cast<size_t>(total) * reader.channels());
    size_t frames = 0;
    while (frames < total) {
        const size_t got =
            reader.read(samples.data() + frames * reader.channels(), static_cast<size_t>(total) - frames);
        // A read of 0 means damage or the end; whatever was decoded before it is kept.
        if (got == 0)
            break;
        frames += got;
    }
    if (frames == 0)
        return false;
    samples.resize(frames * reader.channels());
    out.rate = reader.rate();
    out.channels = reader.channels();
    out.samples = std::move(samples);
    return true;
}

} // namespace platform
