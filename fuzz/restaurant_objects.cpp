// The restaurant objects' INI files: the first byte chooses the file, the
// rest replaces it, and a level of one world or the other (by the input's
// length) is built and played half a second on it.
#include "restaurant_world.h"

#include <iterator>

namespace {

const char* const configs[] = {
    "Config/o_refrigerator.ini",
    "Config/o_cake_station.ini",
    "Config/o_cup_station.ini",
    "Config/o_coffee_station.ini",
    "Config/o_popcorn_station.ini",
    "Config/o_ice_cream_station.ini",
    "Config/o_oven.ini",
    "Config/o_oven_progress.ini",
    "Config/o_table_pizza.ini",
    "Config/o_table_order.ini",
    "Config/o_trash.ini",
    "Config/o_items.ini",
    "Config/o_cloud.ini",
    "Config/o_price.ini",
    "Config/o_room_1.ini",
    "Config/o_room_2.ini",
    "Config/c_cook.ini",
    "Config/c_waiter.ini",
    "Config/c_girl_1.ini",
    "Config/c_man_1.ini",
    "Config/fx_corn.ini",
    "Config/fx_flour.ini",
    "Config/fx_fly_score.ini",
    "Config/fx_message.ini",
    "Config/fx_money.ini",
    "Config/fx_waiter_smoke.ini",
    "Config/fx_waiter_star.ini",
    "Config/hints_1.ini",
    "Config/hints_2.ini",
    "Config/hints_3.ini",
    "Config/hints_4.ini",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzzworld::cWorld world;
    if (size == 0)
        return 0;
    const std::string name = configs[data[0] % std::size(configs)];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (world.place(name, &bytes))
        world.play(size % 2 ? 2 : 26, 10, name.rfind("Config/hints_", 0) == 0 ? name[13] - '0' : 0);
    world.place(name, nullptr);
    return 0;
}
