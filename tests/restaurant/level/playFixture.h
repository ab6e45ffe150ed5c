#pragma once
// A level of the sample data played as a player plays it: the engine started
// on the data folder the build makes, on the offscreen window, frames of
// 1/60 s through the logic manager, and clicks made by moving the mouse into
// an object's outline, letting the level resolve the hover, then pressing the
// button. A simple player serves whatever is ordered.
#include "engine/base/cRandom.h"
#include "engine/core/resourceKinds.h"
#include "engine/graphics/cGraphics.h"
#include "engine/input/cInputManager.h"
#include "engine/scene/cLogicManager.h"
#include "engine/scene/pointerRoute.h"
#include "game/cAssetRegistry.h"
#include "platform/window/cWindow.h"
#include "restaurant/characters/cWaiter.h"
#include "restaurant/level/cOrderTable.h"
#include "restaurant/stations/cCoffeeStation.h"
#include "restaurant/stations/cIceCreamTable.h"
#include "restaurant/stations/cOven.h"
#include "restaurant/stations/cPopcornStation.h"
#include "restaurant/stations/stationFixture.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <tuple>

namespace playtest {

using namespace stationtest;

// The mouse as the level sees it: a cursor the test moves and a left button
// that takes the pointer's route on the next frame's input poll.
class cPlayerInput : public cInputManager {
public:
    void bindKey(int32_t code, cKeyHandler handler, void* context) override
    {
        if (handler)
            m_bindings.emplace_back(code, handler, context);
    }
    void unbindKey(int32_t code, cKeyHandler handler, void* context) override
    {
        std::erase(m_bindings, std::tuple{code, handler, context});
    }
    void poll() override
    {
        if (m_pressed) {
            m_pressed = false;
            pointerroute::press(m_cursor);
            pointerroute::release(m_cursor);
        }
        pointerroute::refreshHover(m_cursor);
    }
    cPoint getCursorPos() const override { return m_cursor; }

    void moveTo(const cPoint& p) { m_cursor = p; }
    void press() { m_pressed = true; }

private:
    std::vector<std::tuple<int32_t, cKeyHandler, void*>> m_bindings;
    cPoint m_cursor{-100.0f, -100.0f};
    bool m_pressed = false;
};

inline const std::filesystem::path sampleData = OVENRUSH_BINARY_DIR "/app/Data";

// The seed each level starts from: 1, or OVENRUSH_PLAY_SEED to play the same
// levels over many seeds.
inline uint32_t playSeed()
{
    const char* text = std::getenv("OVENRUSH_PLAY_SEED");
    return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 1u;
}

class PlayTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        if (!std::filesystem::exists(sampleData / "Packs/1/pack.orp"))
            GTEST_SKIP() << "the sample data folder is not built";
        m_env.set("OVENRUSH_UNLIMITED_FPS", "1");
        stopEngine();
        m_files = std::make_unique<cFileManager>(cNarrowString(sampleData.string()), cNarrowString("qrf"));
        m_resources = std::make_unique<cResourceManager>();
        registerResourceKinds(*m_resources);
        m_resources->registerExtension("orp", resourceDocument);
        m_settings = std::make_unique<cSettingsManager>();
        // A small screen. The textures load on its device, as in the game,
        // but nobody looks at these frames: they are readied, not drawn.
        m_settings->setUInt(L"Graphics", L"width", 64);
        m_settings->setUInt(L"Graphics", L"height", 64);
        m_window = std::make_unique<platform::cWindow>("play test", 64, 64);
        m_graphics = std::make_unique<cGraphics>(m_window.get());
        m_logic = std::make_unique<cLogicManager>();
        m_logic->setDrawing(false);
        m_input = std::make_unique<cPlayerInput>();
        m_sound = std::make_unique<cNotingSound>();
        m_registry = std::make_unique<cAssetRegistry>();
        m_registry->loadCommon();
        m_timer.step = 1.0f / 60.0f;
    }
    void TearDown() override
    {
        m_level.reset();
        cLogicManager::sweepDeleteLater();
        m_registry.reset();
        m_sound.reset();
        m_input.reset();
        m_logic.reset();
        m_graphics.reset();
        m_window.reset();
        LevelTest::TearDown();
    }

    // Level n (1..50) with the given profile. As in the game, the world's
    // textures load again once the level has raised the stations it needs.
    cLevel& startLevel(int32_t n, bool saving = false)
    {
        startProfile(n, saving);
        return enterLevel(n);
    }
    // Level n with the profile as it stands: the upgrades set on it count.
    cLevel& enterLevel(int32_t n)
    {
        m_level.reset();
        cPlayerProfile& profile = *m_profile;
        profile.locateLevel(n);
        cRandom::srand(m_seed);
        m_registry->loadGameInterface(profile.getWorldSet());
        m_level = std::make_unique<cLevel>(nullptr);
        m_registry->loadWorld(profile.getWorldSet(), false);
        return *m_level;
    }

    void tick()
    {
        m_logic->tick();
        if (m_afterTick)
            m_afterTick();
    }
    // Frames until done() holds; false after `limit` seconds.
    template <class Done>
    bool runUntil(Done done, float limit)
    {
        for (int frame = 0; frame < static_cast<int>(limit * 60.0f); ++frame) {
            if (done())
                return true;
            tick();
        }
        return done();
    }

    // Points inside the object's outline, the middle first.
    static std::vector<cPoint> outlinePoints(const cClickTarget& target)
    {
        const auto* object = dynamic_cast<const cGameObject*>(&target);
        const std::vector<cPoint>& polygon = target.getControlPoints();
        if (!object || polygon.size() < 3)
            return {};
        const cPoint origin = object->getPosition() - object->hoverSize() / 2.0f;
        cPoint middle;
        for (const cPoint& p : polygon)
            middle += p;
        middle = middle / static_cast<float>(polygon.size());
        std::vector<cPoint> points{origin + middle};
        for (float share : {0.5f, 0.8f})
            for (const cPoint& p : polygon)
                points.push_back(origin + middle + (p - middle) * cPoint{share, share});
        return points;
    }
    // The player points at the object until the level hovers it, then clicks.
    bool click(cClickTarget* target)
    {
        if (!target)
            return false;
        for (const cPoint& p : outlinePoints(*target)) {
            m_input->moveTo(p);
            tick();
            if (m_level->getHovered() == target) {
                m_input->press();
                tick();
                return true;
            }
        }
        return false;
    }

    cWaiter& waiter() const { return *m_level->getWaiter(); }
    bool waiterIdle() const { return waiter().getQueue().empty() && !waiter().getCurrentTarget(); }
    bool holds(eItemKind kind) const { return waiter().getHandItem(0) == kind || waiter().getHandItem(1) == kind; }
    bool handFree() const
    {
        return waiter().getHandItem(0) == eItemKind::none || waiter().getHandItem(1) == eItemKind::none;
    }
    int32_t cash() const { return m_profile->getCash(); }

    // What a player would click next to serve whatever is ordered, in one go
    // (a station and then the table that waits for it); empty to wait.
    std::vector<cClickTarget*> nextClicks() const;
    // One decision when the waiter stands idle; false when there was nothing to do.
    bool playStep()
    {
        if (!waiterIdle())
            return false;
        bool clicked = false;
        for (cClickTarget* target : nextClicks()) {
            const bool done = click(target);
            m_unclickable += !done;
            clicked = done || clicked;
        }
        return clicked;
    }
    // Plays until the level is over; false when it does not end within about
    // `limit` seconds of play.
    bool playToTheEnd(float limit = 600.0f)
    {
        for (int frame = 0; frame < static_cast<int>(limit * 60.0f); ++frame) {
            if (m_level->isOver())
                return true;
            if (!playStep())
                tick();
            checkSane();
        }
        return m_level->isOver();
    }
    void checkSane() const
    {
        ASSERT_TRUE(std::isfinite(m_level->getRating()));
        ASSERT_TRUE(std::isfinite(m_level->getLevelTime()));
        const cPoint p = waiter().getPosition();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        ASSERT_GE(cash(), 0);
    }

    std::unique_ptr<platform::cWindow> m_window;
    std::unique_ptr<cGraphics> m_graphics;
    std::unique_ptr<cLogicManager> m_logic;
    std::unique_ptr<cPlayerInput> m_input;
    std::unique_ptr<cNotingSound> m_sound;
    std::unique_ptr<cAssetRegistry> m_registry;
    std::unique_ptr<cLevel> m_level;
    // The seed the next level starts from; a test player draws from it too.
    uint32_t m_seed = playSeed();
    // Objects the player wanted but could not point at.
    int m_unclickable = 0;
    // A look at the level after every frame, when a test sets one.
    std::function<void()> m_afterTick;
};

inline std::vector<cClickTarget*> PlayTest::nextClicks() const
{
    const cLevel& level = *m_level;
    const auto usable = [](cClickTarget* t) { return t && !t->isDisabled(); };
    // A raw pizza counts as the pizza it becomes.
    const auto served = [](eItemKind kind) {
        const cPizzaForms* pizza = pizzaOfRaw(kind);
        return itemIndex(pizza ? pizza->baked : kind);
    };
    const auto isDish = [](eItemKind kind) { return kind != eItemKind::none && !isMoney(kind); };
    // What the waiting customers want, less what is in hand or in an oven.
    std::array<int32_t, itemKindCount> wanted{};
    for (int32_t n = 1; n <= 6; ++n)
        if (const cOffer& offer = level.getOrderTable(n)->getOffer(); offer.what == eOffer::order)
            ++wanted[itemIndex(offer.kind)];
    for (int32_t hand = 0; hand < 2; ++hand)
        if (const eItemKind kind = waiter().getHandItem(hand); isDish(kind))
            --wanted[served(kind)];
    for (int32_t n = 1; n <= 3; ++n)
        if (auto* oven = static_cast<cOven*>(level.getOven(n)); oven && oven->getState() != cOven::stateIdle)
            if (oven->getBakedKind() != eItemKind::none)
                --wanted[itemIndex(oven->getBakedKind())];
    // The first table whose first dish is of that kind.
    const auto tableFor = [&](eItemKind kind) -> cClickTarget* {
        for (int32_t n = 1; n <= 6; ++n)
            if (cOrderTable* table = level.getOrderTable(n);
                usable(table) && table->getOffer().what == eOffer::order && table->getOffer().kind == kind)
                return table;
        return nullptr;
    };
    const auto then = [](cClickTarget* first, cClickTarget* second) {
        std::vector<cClickTarget*> clicks{first};
        if (second)
            clicks.push_back(second);
        return clicks;
    };

    // Serve what is in hand, take the money, take the menus.
    for (int32_t hand = 0; hand < 2; ++hand)
        if (const eItemKind kind = waiter().getHandItem(hand); isDish(kind))
            if (cClickTarget* table = tableFor(kind))
                return {table};
    for (int32_t n = 1; n <= 6; ++n) {
        cOrderTable* table = level.getOrderTable(n);
        const cOffer& offer = table->getOffer();
        if (usable(table) && ((offer.what == eOffer::money && handFree()) || offer == cOffer::guestWaiting()))
            return {table};
    }
    // A baked pizza somebody waits for.
    for (int32_t n = 1; n <= 3; ++n) {
        auto* oven = static_cast<cOven*>(level.getOven(n));
        if (usable(oven) && handFree() && oven->getState() == cOven::statePresenting)
            if (const cOffer& offer = oven->getOffer();
                offer.what == eOffer::item && wanted[itemIndex(offer.kind)] >= 0)
                return then(oven, tableFor(offer.kind));
    }
    // A raw pizza in hand goes into a free oven.
    const auto freeOven = [&]() -> cClickTarget* {
        for (int32_t n = 1; n <= 3; ++n)
            if (auto* oven = static_cast<cOven*>(level.getOven(n));
                usable(oven) && oven->getState() == cOven::stateIdle && oven->getOffer().what == eOffer::nothing)
                return oven;
        return nullptr;
    };
    for (int32_t hand = 0; hand < 2; ++hand)
        if (isRawPizza(waiter().getHandItem(hand)))
            if (cClickTarget* oven = freeOven())
                return {oven};
    // An ice cup in hand goes under the cover of the wanted flavour.
    const auto coverFor = [&](eItemKind kind) -> cClickTarget* {
        if (auto* counter = static_cast<cIceCreamTable*>(level.getStation(eObjectKind::iceCreamTable)); usable(counter))
            for (const auto& cover : counter->getDispensers())
                if (cover->getOffer() == cOffer::filling(kind))
                    return cover.get();
        return nullptr;
    };
    if (holds(eItemKind::iceCup))
        for (eItemKind kind : {eItemKind::iceCream1, eItemKind::iceCream2})
            if (wanted[itemIndex(kind)] > 0 && coverFor(kind))
                return then(coverFor(kind), tableFor(kind));
    // Fetch what is still missing, what takes longest first.
    for (eItemKind kind :
         {eItemKind::pizza1, eItemKind::pizza2, eItemKind::pizza3, eItemKind::popcorn, eItemKind::coffee,
          eItemKind::iceCream1, eItemKind::iceCream2, eItemKind::cake, eItemKind::drink}) {
        if (wanted[itemIndex(kind)] <= 0 || !handFree())
            continue;
        switch (kind) {
        case eItemKind::drink:
        case eItemKind::cake:
            if (cClickTarget* station =
                    level.getStation(kind == eItemKind::drink ? eObjectKind::refrigerator : eObjectKind::cakeStation);
                usable(station))
                return then(station, tableFor(kind));
            break;
        case eItemKind::coffee:
            // An idle machine is started; a ready one gives a cup.
            if (auto* coffee = static_cast<cCoffeeStation*>(level.getStation(eObjectKind::coffeeStation));
                usable(coffee) && !coffee->isBrewing())
                return then(coffee, coffee->getOffer() == cOffer::item(eItemKind::coffee) ? tableFor(kind) : nullptr);
            break;
        case eItemKind::popcorn:
            if (auto* popcorn = static_cast<cPopcornStation*>(level.getStation(eObjectKind::popcornStation));
                usable(popcorn) && !popcorn->isWorking())
                return then(popcorn,
                            popcorn->getOffer() == cOffer::item(eItemKind::popcorn) ? tableFor(kind) : nullptr);
            break;
        case eItemKind::iceCream1:
        case eItemKind::iceCream2:
            // The cup first; the cover once it can be clicked.
            if (!holds(eItemKind::iceCup) && usable(level.getStation(eObjectKind::cupStation))) {
                std::vector<cClickTarget*> clicks{level.getStation(eObjectKind::cupStation)};
                if (cClickTarget* cover = coverFor(kind)) {
                    clicks.push_back(cover);
                    if (cClickTarget* table = tableFor(kind))
                        clicks.push_back(table);
                }
                return clicks;
            }
            break;
        default: {
            // Two raw pizzas in hand and every oven busy would leave no hand
            // to take a baked one out.
            const bool rawInHand = isRawPizza(waiter().getHandItem(0)) || isRawPizza(waiter().getHandItem(1));
            if (rawInHand && !freeOven())
                break;
            for (int32_t n = 1; n <= 3; ++n)
                if (cClickTarget* table = level.getPizzaTable(n);
                    usable(table) && table->getOffer() == cOffer::item(pizzaForms[n - 1].raw) &&
                    pizzaForms[n - 1].baked == kind)
                    return then(table, freeOven());
            break;
        }
        }
    }
    // Hands full of what nobody wants: the trash.
    if (!handFree())
        for (int32_t hand = 0; hand < 2; ++hand) {
            const eItemKind kind = waiter().getHandItem(hand);
            if (kind != eItemKind::iceCup && wanted[served(kind)] < 0)
                return {level.getStation(eObjectKind::trash)};
        }
    return {};
}

} // namespace playtest
