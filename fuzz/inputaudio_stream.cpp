// Damaged sound files streamed as the game plays music: open, play from the start, loop, jump,
// stop and resume, on a loopback device so the mix is rendered without sound hardware.
#include "fuzz/inputaudio_leaks.h"
#include "platform/audio/cAudioDevice.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::cAudioDevice device;
    static const bool opened = device.openLoopback(22050);
    if (!opened)
        std::abort();
    const platform::AudioHandle stream = device.createStream(data, size);
    if (stream == 0)
        return 0;
    std::vector<int16_t> mix(2 * 4096);
    device.setFlags(stream, platform::kChannelLoop);
    device.play(stream, true);
    for (int i = 0; i < 4; ++i)
        device.render(mix.data(), 4096);
    device.setPosition(stream, static_cast<uint64_t>(device.secondsToBytes(stream, 0.05)));
    device.render(mix.data(), 1024);
    device.stopChannel(stream);
    device.play(stream, false);
    device.render(mix.data(), 1024);
    device.setFlags(stream, 0);
    device.play(stream, true);
    device.render(mix.data(), 4096);
    device.freeStream(stream);
    return 0;
}
