// Damaged sound files: every decoder either fails or gives bounded, well-formed PCM.
#include "fuzz/inputaudio_leaks.h"
#include "platform/audio/cOggReader.h"
#include "platform/audio/pcmSound.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::PcmSound pcm;
    if (platform::decodeSound(data, size, pcm)) {
        if ((pcm.channels != 1 && pcm.channels != 2) || pcm.rate == 0 || pcm.samples.empty() ||
            pcm.samples.size() % pcm.channels != 0)
            std::abort();
    }

    // The streaming path: read in small steps, seek into the middle and read again.
    platform::cOggReader reader;
    if (reader.open(data, size)) {
        std::vector<int16_t> buffer(512 * reader.channels());
        size_t total = 0;
        while (size_t got = reader.read(buffer.data(), 512)) {
            if (got > 512)
                std::abort();
            total += got;
            if (total > (size_t(1) << 22))
                break;
        }
        if (reader.seek(reader.totalFrames() / 2))
            reader.read(buffer.data(), 512);
    }
    return 0;
}
