// The first world's level document: where the profile places a level, the
// level's values, its customer lines and goals, and a few seconds of play.
#include "restaurant_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzzworld::cWorld world;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!world.place("Packs/1/pack.orp", &bytes))
        return 0;
    static const int32_t levels[] = {1, 7, 26};
    world.play(levels[size % 3], 40);
    return 0;
}
