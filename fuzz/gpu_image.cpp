// Feeds arbitrary bytes to one image decoder (chosen by GPU_DECODER at build time): it must give
// a whole image or a clear error, never crash.
#include "platform/gpu/imageDecoders.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const platform::Image image = platform::GPU_DECODER(data, size);
        if (image.pixels.size() != size_t(image.width) * image.height)
            std::abort();
    } catch (const platform::cGpuError&) {
    }
    return 0;
}
