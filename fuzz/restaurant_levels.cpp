// The first world's level document: where the profile places a level, the
// level's values, its customer lines and goals, and half a second of play, in
// one of three levels (the first, one later in the world, the second world's
// first) chosen by the input.
#include "restaurant_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzzworld::cWorld world;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // An unreadable document plays as a missing one, the same for every such input.
    if (!world.place("Packs/1/pack.orp", &bytes))
        return 0;
    static const int32_t levels[] = {1, 7, 26};
    world.play(levels[size % 3], 10);
    return 0;
}
