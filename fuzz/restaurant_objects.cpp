// The restaurant objects' INI files: the first byte chooses the file, the
// rest replaces it, and what reads that file (a station, the cook, a
// customer at a table, an effect, the hints of a tutorial, a room...) is
// built in one world or the other (by the input's length) and played half a
// second, as the level builds it, in a level made once per process from the
// sample data and itself left unplayed. A flying score's file is only read.
#include "restaurant_world.h"

#include "engine/scene/cLogicManager.h"
#include "engine/scene/cObject.h"
#include "restaurant/characters/cCook.h"
#include "restaurant/characters/cCustomer.h"
#include "restaurant/characters/cWaiter.h"
#include "restaurant/effects/cFlourDesc.h"
#include "restaurant/effects/cFxCookBurst.h"
#include "restaurant/effects/cFxCorn.h"
#include "restaurant/effects/cFxFlour.h"
#include "restaurant/effects/cFxMessage.h"
#include "restaurant/effects/cFxMoney.h"
#include "restaurant/effects/cFxWaiterSmoke.h"
#include "restaurant/effects/cFxWaiterStar.h"
#include "restaurant/level/cOrderTable.h"
#include "restaurant/level/cThinkCloud.h"
#include "restaurant/objects/cItem.h"
#include "restaurant/room/cRoom1.h"
#include "restaurant/room/cRoom2.h"
#include "restaurant/stations/cCakeStation.h"
#include "restaurant/stations/cCoffeeStation.h"
#include "restaurant/stations/cCupStation.h"
#include "restaurant/stations/cIceCreamTable.h"
#include "restaurant/stations/cOven.h"
#include "restaurant/stations/cPopcornStation.h"
#include "restaurant/stations/cRefrigerator.h"
#include "restaurant/stations/cTablePizza.h"
#include "restaurant/stations/cTrash.h"

#include <iterator>

namespace {

// Everything a builder makes is a child of `parent`, which goes after the frames.
using cBuilder = void (*)(cWidget* parent, cLevel& level);

// A customer of that look with an order, seated at table 1.
void seatCustomer(cWidget* parent, int32_t look)
{
    auto* table = new cOrderTable(parent, 1);
    auto* customer = new cCustomer(parent, look);
    customer->addOrder(eItemKind::coffee);
    customer->addOrder(eItemKind::cake);
    table->seatCustomer(customer);
}

// The items' records are read for every kind when an item is made; each
// holder shows them with offsets of its own.
void showEveryItem(cWidget* parent)
{
    for (auto [holder, hand, cloud] : {std::tuple{eObjectKind::waiter, 0, false},
                                       {eObjectKind::waiter, 1, false},
                                       {eObjectKind::thinkCloud, 1, true},
                                       {eObjectKind::pizzaTable, 1, false}}) {
        auto* item = new cItem(holder, 0, hand, parent, cloud);
        // Every picture slot, named kind or not.
        for (size_t kind = 0; kind < itemKindCount; ++kind)
            item->setItemKind(static_cast<eItemKind>(kind));
    }
}

struct cConfigReaders {
    const char* name;
    cBuilder build;
};

const cConfigReaders configs[] = {
    {"Config/o_refrigerator.ini", [](cWidget* p, cLevel&) { new cRefrigerator(p); }},
    {"Config/o_cake_station.ini", [](cWidget* p, cLevel&) { new cCakeStation(p); }},
    {"Config/o_cup_station.ini", [](cWidget* p, cLevel&) { new cCupStation(p); }},
    {"Config/o_coffee_station.ini", [](cWidget* p, cLevel&) { new cCoffeeStation(p); }},
    {"Config/o_popcorn_station.ini", [](cWidget* p, cLevel&) { new cPopcornStation(p); }},
    {"Config/o_ice_cream_station.ini", [](cWidget* p, cLevel&) { new cIceCreamTable(p); }},
    {"Config/o_oven.ini",
     [](cWidget* p, cLevel&) {
         for (int32_t n = 1; n <= 3; ++n)
             new cOven(p, n);
     }},
    {"Config/o_oven_progress.ini",
     [](cWidget* p, cLevel&) {
         for (int32_t n = 1; n <= 3; ++n)
             new cOven(p, n);
     }},
    {"Config/o_table_pizza.ini",
     [](cWidget* p, cLevel&) {
         for (int32_t n = 1; n <= 3; ++n)
             new cTablePizza(p, n, pizzaForms[n - 1].raw);
     }},
    {"Config/o_table_order.ini",
     [](cWidget* p, cLevel&) {
         for (int32_t n = 1; n <= 6; ++n)
             new cOrderTable(p, n);
     }},
    {"Config/o_trash.ini", [](cWidget* p, cLevel&) { new cTrash(p); }},
    {"Config/o_items.ini", [](cWidget* p, cLevel&) { showEveryItem(p); }},
    {"Config/o_cloud.ini",
     [](cWidget* p, cLevel&) {
         for (int32_t n = 1; n <= 6; ++n) {
             auto* cloud = new cThinkCloud(p, n);
             cloud->showFirstOrder(eItemKind::coffee);
             cloud->showSecondOrder(eItemKind::cake);
         }
     }},
    {"Config/o_price.ini",
     [](cWidget* p, cLevel& level) {
         level.loadPrices();
         seatCustomer(p, 0);
     }},
    {"Config/o_room_1.ini", [](cWidget* p, cLevel&) { new cRoom1(p); }},
    {"Config/o_room_2.ini", [](cWidget* p, cLevel&) { new cRoom2(p); }},
    {"Config/c_cook.ini",
     [](cWidget* p, cLevel&) {
         auto* table = new cTablePizza(p, 1, eItemKind::rawPizza1);
         table->setCook(new cCook(p, table));
     }},
    // The waiter starts where the level's first table is served.
    {"Config/c_waiter.ini", [](cWidget* p, cLevel& level) { new cWaiter(p, level.getOrderTable(1)->getStandPoint()); }},
    {"Config/c_girl_1.ini", [](cWidget* p, cLevel&) { seatCustomer(p, 1); }},
    {"Config/c_man_1.ini", [](cWidget* p, cLevel&) { seatCustomer(p, 0); }},
    {"Config/fx_corn.ini",
     [](cWidget* p, cLevel&) {
         new cFxCorn(p, {300, 300}, {40, -200}, 1, 1.0f);
         new cFxCorn(p, {300, 300}, {-40, -200}, -1, 0.2f);
     }},
    {"Config/fx_flour.ini",
     [](cWidget* p, cLevel&) {
         auto* burst = new cFxCookBurst(p);
         burst->place({300, 200}, 50.0f);
         burst->activate();
         cFlourDesc puff;
         puff.position = {300, 200};
         puff.direction = {1, -1};
         puff.speed = 50.0f;
         puff.scale = 0.1f;
         puff.scaleRate = 5.0f;
         puff.maxScale = 1.0f;
         puff.alpha = 255.0f;
         puff.alphaRate = -200.0f;
         new cFxFlour(p, puff);
     }},
    // A flying score measures its text in the main font, a picture that
    // needs a display: without one only the file's reading is tried.
    {"Config/fx_fly_score.ini", [](cWidget*, cLevel&) {}},
    {"Config/fx_message.ini",
     [](cWidget* p, cLevel&) {
         new cFxMessage(p, cFxMessage::kindGoal, {400, 300});
         new cFxMessage(p, cFxMessage::kindExpert, {400, 300});
     }},
    {"Config/fx_money.ini",
     [](cWidget* p, cLevel&) {
         new cFxMoney(p, true, {100, 100}, {3, 4}, 10.5f);
         new cFxMoney(p, false, {100, 100}, {0, 0}, 1.0f);
     }},
    {"Config/fx_waiter_smoke.ini",
     [](cWidget* p, cLevel&) {
         new cFxWaiterSmoke(p, {300, 300}, 300.0f, {1, 0}, 20.0f, 1.0f);
     }},
    {"Config/fx_waiter_star.ini",
     [](cWidget* p, cLevel&) {
         new cFxWaiterStar(p, {200, 200}, {0, 1}, 10.0f, 3.0f);
     }},
    {"Config/hints_1.ini", [](cWidget* p, cLevel&) { new cHints(p, 1); }},
    {"Config/hints_2.ini", [](cWidget* p, cLevel&) { new cHints(p, 2); }},
    {"Config/hints_3.ini", [](cWidget* p, cLevel&) { new cHints(p, 3); }},
    {"Config/hints_4.ini", [](cWidget* p, cLevel&) { new cHints(p, 4); }},
};

// The profile, the statistics and the level the objects are built in, on the
// world's files.
class cStage {
public:
    cStage()
    {
        fuzzworld::cWorld::guarded([this] {
            // The first world's room: a room of the second keeps its divers,
            // fish and bubbles where every such room finds them, one room at a time.
            fuzzworld::cWorld::equip(m_profile, 2);
            m_level = std::make_unique<cLevel>(nullptr);
        });
    }

    // Replaces one file, builds what reads it in the world of level n (2 or
    // 26) and plays `frames` frames. The file an earlier input replaced gets
    // its original back only when this one replaces another: inputs on the
    // same file write it once each.
    void play(const cConfigReaders& config, const std::string& bytes, int32_t n, int frames)
    {
        if (!m_replaced.empty() && m_replaced != config.name) {
            m_world.place(m_replaced, nullptr);
            settle(m_replaced);
        }
        m_replaced = config.name;
        if (!m_world.place(config.name, &bytes))
            return;
        fuzzworld::cWorld::guarded([&] {
            m_profile.setLevel(n);
            cObject parent(m_level.get());
            parent.show();
            parent.enable();
            config.build(&parent, *m_level);
            for (int i = 0; i < frames; ++i) {
                parent.update();
                cLogicManager::sweepDeleteLater();
            }
        });
    }

private:
    // What the level itself keeps of a file, read again once the original is back.
    void settle(const std::string& name)
    {
        if (name == "Config/o_price.ini")
            fuzzworld::cWorld::guarded([this] { m_level->loadPrices(); });
    }

    fuzzworld::cWorld m_world;
    cPlayerProfile m_profile{false, cNarrowString()};
    cStatistics m_statistics;
    std::unique_ptr<cLevel> m_level;
    std::string m_replaced;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cStage stage;
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    stage.play(configs[data[0] % std::size(configs)], bytes, size % 2 ? 2 : 26, 10);
    return 0;
}
