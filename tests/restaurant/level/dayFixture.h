#pragma once
// A day of a level played to its end by a test player, an expert or a
// human, in the kitchen the shop could have sold by then, and the figures it
// leaves.
#include "playFixture.h"
#include "purchasePlan.h"

#include "restaurant/characters/cCustomer.h"
#include "restaurant/level/cHintLayer.h"
#include "restaurant/level/cHints.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace playtest {

// What a day left: the rating at its start, when its lesson ended and at its
// end; the guests served, walked out and never seated; the seconds of the
// day (its clock from the end of the lesson) at which the goal and the
// expert mark were reached, -1 when never.
struct cDayFigures {
    float start = 0.0f;
    float lesson = 0.0f;
    float end = 0.0f;
    int served = 0;
    int walkedOut = 0;
    int neverSeated = 0;
    float length = 0.0f;
    float lastServed = 0.0f;
    float goalAt = -1.0f;
    float expertAt = -1.0f;
    int32_t money = 0;
    // The most money the day held at any moment: what a banner sees.
    int32_t peak = 0;
    // Won and the medal as the game counts them at the end: by the money
    // left, or by the banner once it has come.
    bool won = false;
    bool medal = false;
};

// How a test player plays. The expert decides the moment the waiter stands
// and sends him to a station and its table in one go; a human thinks before
// each click (the thought begins at the last click, so it overlaps the
// walk), clicks once a decision, may fetch the wrong dish and may overlook
// a guest until the guest glows red.
struct cPlayerStyle {
    const char* name;
    float thinkFrom = 0.0f;
    float thinkTo = 0.0f;
    // The share of drink, cake and ice-cream fetches that take the wrong one.
    float wrongFetch = 0.0f;
    // The share of guests overlooked.
    float overlook = 0.0f;
    // Every second guest to sit down is never served at all.
    bool halfService = false;
    bool human() const { return thinkTo > 0.0f; }
};
inline const cPlayerStyle expertPlayer{"expert"};
inline const cPlayerStyle goodHuman{"good", 1.0f, 2.5f};
inline const cPlayerStyle carelessHuman{"careless", 3.0f, 5.0f, 0.15f, 0.15f};
// A good human who leaves every second guest alone: a day's goal must not
// be met that way.
inline const cPlayerStyle halfServiceHuman{"half", 1.0f, 2.5f, 0.0f, 0.0f, true};

// A player who follows a lesson's arrows, then serves the guests in the
// order they sat down, in its own style.
class DayTest : public PlayTest {
protected:
    int hint() const { return m_level->getHints()->getCurrentIndex(); }
    // What a click can change, in one line.
    std::string gameSignature() const
    {
        std::ostringstream out;
        out << itemIndex(waiter().getHandItem(0)) << ' ' << itemIndex(waiter().getHandItem(1)) << ' ' << hint();
        for (const cClickTarget* target : m_level->getClickTargets())
            out << ' ' << static_cast<int>(target->getOffer().what) << ':' << itemIndex(target->getOffer().kind);
        for (int32_t n = 1; n <= 6; ++n)
            if (const cCustomer* customer = m_level->getOrderTable(n)->getCustomer())
                out << ' ' << customer->getState();
        if (const auto* coffee = static_cast<const cCoffeeStation*>(m_level->getStation(eObjectKind::coffeeStation)))
            out << ' ' << coffee->getWorkState();
        for (int32_t n = 1; n <= 3; ++n)
            if (const auto* oven = static_cast<const cOven*>(m_level->getOven(n)))
                out << ' ' << oven->getState();
        return out.str();
    }
    // What the arrow of a shown hint points at and the level lights up under
    // the pointer: the player moves down from the arrow's tip until something
    // lights up.
    cClickTarget* litUnderArrow(const cPicture* arrow)
    {
        if (!arrow || !arrow->isVisible())
            return nullptr;
        for (float below = 20.0f; below <= 120.0f; below += 10.0f) {
            m_input->moveTo(arrow->getPosition() + cPoint(0.0f, below));
            tick();
            if (cClickTarget* target = m_level->getHovered())
                return target;
        }
        return nullptr;
    }
    // A new player through a tutorial: reads each new hint for `readSeconds`,
    // then clicks what its arrows point at once it lights up, and waits while
    // nothing does; nothing else is clicked. Counts the clicks that changed nothing; false when the
    // tutorial does not end within `limit` seconds. `onNewHint` sees each hint
    // as it has come in, before it is read, and again once read.
    bool followTheHints(float readSeconds, int& deadClicks, float limit = 600.0f,
                        const std::function<void(const cHintLayer&)>& onNewHint = {})
    {
        int read = -2;
        for (int frame = 0; frame < static_cast<int>(limit * 60.0f) && m_level->getTutorialStep(); ++frame) {
            const cHintLayer* layer = m_level->getHints()->getLayer(hint());
            // A hint on its way in or out is not read yet, nor clicked at.
            if (!waiterIdle() || (layer && layer->isVisible() && !layer->isFinished()) ||
                m_level->getHints()->isTransitionActive()) {
                tick();
                continue;
            }
            // No hint up: the reader waits for the next.
            if (!layer || !layer->isVisible() || hint() >= m_level->getHints()->getHintCount()) {
                tick();
                continue;
            }
            if (read != hint()) {
                read = hint();
                if (onNewHint)
                    onNewHint(*layer);
                runUntil([] { return false; }, readSeconds);
                // A table's arrow comes once its guest has walked in, while the hint is read.
                if (onNewHint && read == hint())
                    onNewHint(*layer);
                continue;
            }
            cClickTarget* target = litUnderArrow(layer->getFirstArrow());
            if (!target)
                target = litUnderArrow(layer->getSecondArrow());
            // The hint moved on (or began to go) while the player pointed: read again.
            if (read != hint() || !m_level->getTutorialStep() || !layer->isFinished())
                continue;
            if (!target) {
                tick();
                continue;
            }
            const std::string before = gameSignature();
            m_input->press();
            tick();
            EXPECT_FALSE(target->getPointer(0)->isVisible() || target->getPointer(1)->isVisible())
                << "a queued object under the hint's arrow gets no second arrow";
            runUntil([&] { return waiterIdle(); }, 30.0f);
            // What the waiter brought may only show a moment later.
            runUntil([&] { return gameSignature() != before; }, 1.0f);
            if (gameSignature() == before) {
                ++deadClicks;
                ADD_FAILURE() << "a click on an object of kind " << static_cast<int32_t>(target->getKind())
                              << " at hint " << hint() << " changed nothing: " << before;
            }
        }
        return !m_level->getTutorialStep();
    }

    cDayFigures playDay(cLevel& level, const cPlayerStyle& style)
    {
        cDayFigures day;
        day.start = level.getRating();
        std::map<uint64_t, int> seatedAs;
        std::set<uint64_t> served;
        // The player's own draws, apart from the game's.
        std::mt19937 draws(m_seed * 2654435761u + 1u);
        const auto chance = [&draws] { return static_cast<float>(draws() >> 8) / 16777216.0f; };
        // The guests a careless player has not seen yet; seen once they glow.
        std::map<uint64_t, bool> overlooked;
        float now = 0.0f;
        m_afterTick = [&] {
            now += m_timer.step;
            for (int32_t n = 1; n <= 6; ++n)
                if (const cCustomer* guest = level.getOrderTable(n)->getCustomer()) {
                    if (seatedAs.emplace(guest->getSerial(), static_cast<int>(seatedAs.size())).second)
                        overlooked[guest->getSerial()] = style.overlook > 0.0f && chance() < style.overlook;
                    const bool skipped = style.halfService && seatedAs[guest->getSerial()] % 2 == 1;
                    if (skipped)
                        overlooked[guest->getSerial()] = true;
                    else if (guest->getWarningOverlay() && guest->getWarningOverlay()->isVisible())
                        overlooked[guest->getSerial()] = false;
                    if (guest->getState() == customerLeaveHappy && served.insert(guest->getSerial()).second)
                        day.lastServed = day.length;
                }
            day.peak = std::max(day.peak, cash());
            if (level.isClockStopped())
                return;
            day.length += m_timer.step;
            if (day.goalAt < 0.0f && cash() >= level.getGoal())
                day.goalAt = day.length;
            if (day.expertAt < 0.0f && cash() >= level.getExpert())
                day.expertAt = day.length;
        };
        int deadClicks = 0;
        if (level.getTutorialStep()) {
            EXPECT_TRUE(followTheHints(1.0f, deadClicks)) << "stuck at hint " << hint();
        }
        day.lesson = level.getRating();
        const auto guestAt = [&](const cOrderTable* table) {
            return table->getOffer() == cOffer::guestWaiting() && table->getCustomer() ? table->getCustomer() : nullptr;
        };
        // A human clicks once the thought since the last click is over.
        float thoughtUntil = 0.0f;
        for (int frame = 0; frame < 900 * 60 && !level.isOver(); ++frame) {
            if (!waiterIdle() || now < thoughtUntil) {
                tick();
                continue;
            }
            // The tables of overlooked guests are out of the player's sight.
            std::vector<cOrderTable*> unseen;
            for (int32_t n = 1; n <= 6; ++n) {
                cOrderTable* table = level.getOrderTable(n);
                const cCustomer* guest = table->getCustomer();
                if (guest && overlooked[guest->getSerial()] && !table->isDisabled()) {
                    table->setDisabled(true);
                    unseen.push_back(table);
                }
            }
            std::vector<cClickTarget*> clicks = nextClicks();
            cOrderTable* menu = clicks.empty() ? nullptr : dynamic_cast<cOrderTable*>(clicks.front());
            if (menu && guestAt(menu)) {
                // The guest who sat down first is served first.
                for (int32_t n = 1; n <= 6; ++n)
                    if (cOrderTable* table = level.getOrderTable(n);
                        guestAt(table) && !table->isDisabled() &&
                        seatedAs[guestAt(table)->getSerial()] < seatedAs[guestAt(menu)->getSerial()])
                        menu = table;
                clicks = {menu};
            }
            for (cOrderTable* table : unseen)
                table->setDisabled(false);
            if (style.human() && clicks.size() > 1)
                clicks.resize(1);
            if (!clicks.empty() && style.wrongFetch > 0.0f)
                if (cClickTarget* wrong = wrongFetch(clicks.front()); wrong && chance() < style.wrongFetch)
                    clicks.front() = wrong;
            bool clicked = false;
            for (cClickTarget* target : clicks)
                clicked = click(target) || clicked;
            if (clicked && style.human())
                thoughtUntil = now + style.thinkFrom + (style.thinkTo - style.thinkFrom) * chance();
            if (!clicked)
                tick();
        }
        m_afterTick = nullptr;
        EXPECT_TRUE(level.isOver());
        day.end = level.getRating();
        day.served = static_cast<int>(served.size());
        day.walkedOut = m_statistics->getUnserved();
        day.neverSeated = level.getScheduledCustomers();
        day.money = cash();
        day.won = day.money >= level.getGoal() || level.hasReachedGoal();
        day.medal = day.money >= level.getExpert() || level.hasReachedExpert();
        return day;
    }
    // What a careless hand takes in place of the fetch: the cake for the
    // drink and back, the other flavour of ice cream; none when the level
    // has no other.
    cClickTarget* wrongFetch(cClickTarget* fetch) const
    {
        cLevel& level = *m_level;
        const auto open = [](cClickTarget* t) { return t && !t->isDisabled() ? t : nullptr; };
        cClickTarget* fridge = level.getStation(eObjectKind::refrigerator);
        cClickTarget* cakes = level.getStation(eObjectKind::cakeStation);
        if (fetch == fridge)
            return open(cakes);
        if (fetch == cakes)
            return open(fridge);
        if (auto* counter = static_cast<cIceCreamTable*>(level.getStation(eObjectKind::iceCreamTable)))
            for (const auto& cover : counter->getDispensers())
                if (cover.get() == fetch)
                    for (const auto& other : counter->getDispensers())
                        if (other.get() != fetch && open(other.get()))
                            return other.get();
        return nullptr;
    }
    static void print(int32_t n, const cPlayerStyle& style, uint32_t seed, const cLevel& level, const cDayFigures& day)
    {
        std::printf(
            "world %d level %2d %-8s seed %2u  rating %3.0f %3.0f %3.0f  served %2d  walked out %d  never seated "
            "%d  money %5d  goal %4d at %3.0f  expert %4d at %3.0f  last served %3.0f  day %3.0f  won %d  medal %d  "
            "peak %5d\n",
            (n - 1) / 25 + 1, (n - 1) % 25 + 1, style.name, seed, day.start, day.lesson, day.end, day.served,
            day.walkedOut, day.neverSeated, day.money, level.getGoal(), day.goalAt, level.getExpert(), day.expertAt,
            day.lastServed, day.length, day.won ? 1 : 0, day.medal ? 1 : 0, day.peak);
    }
    // Level n as a player meets it who has bought what the shop offered
    // before it, as the purchase plan buys.
    cLevel& startLevelBought(int32_t n)
    {
        static const cPurchasePlan plan =
            planPurchases([this](int32_t level, bool own) -> cPlayerProfile& { return startProfile(level, own); },
                          [] { return cTestLevel().getGoal(); });
        startProfile(n, true);
        for (int f = 1; f <= kitchenFields; ++f)
            m_profile->setUpgrade(f, plan.kitchen[static_cast<size_t>(n)][static_cast<size_t>(f)]);
        return enterLevel(n);
    }
};

} // namespace playtest
