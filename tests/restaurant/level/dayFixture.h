#pragma once
// A day of a level played to its end by a simple player, prompt or slow, and
// the figures it leaves, in a bare room or with what a player could have
// bought by then.
#include "playFixture.h"
#include "purchaseSchedule.h"

#include "restaurant/characters/cCustomer.h"
#include "restaurant/level/cHintLayer.h"
#include "restaurant/level/cHints.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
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
};

// A player who follows a lesson's arrows, then serves every guest in the
// order they sat down, wasting nothing; a slow one goes on with the rest of
// the work but takes each guest's order `lateness` seconds after it would.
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

    cDayFigures playDay(cLevel& level, float lateness)
    {
        cDayFigures day;
        day.start = level.getRating();
        std::map<uint64_t, int> seatedAs;
        std::set<uint64_t> served;
        float now = 0.0f;
        m_afterTick = [&] {
            now += m_timer.step;
            for (int32_t n = 1; n <= 6; ++n)
                if (const cCustomer* guest = level.getOrderTable(n)->getCustomer()) {
                    seatedAs.emplace(guest->getSerial(), static_cast<int>(seatedAs.size()));
                    if (guest->getState() == customerLeaveHappy && served.insert(guest->getSerial()).second)
                        day.lastServed = day.length;
                }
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
        // When the player first meant to take each guest's order.
        std::map<uint64_t, float> noticed;
        const auto guestAt = [&](const cOrderTable* table) {
            return table->getOffer() == cOffer::guestWaiting() && table->getCustomer() ? table->getCustomer() : nullptr;
        };
        for (int frame = 0; frame < 900 * 60 && !level.isOver(); ++frame) {
            if (!waiterIdle()) {
                tick();
                continue;
            }
            // The guests whose orders wait for the slow player are out of its sight.
            std::vector<cOrderTable*> unseen;
            for (int32_t n = 1; n <= 6; ++n) {
                cOrderTable* table = level.getOrderTable(n);
                const cCustomer* guest = guestAt(table);
                const auto at = guest ? noticed.find(guest->getSerial()) : noticed.end();
                if (at != noticed.end() && now < at->second + lateness && !table->isDisabled()) {
                    table->setDisabled(true);
                    unseen.push_back(table);
                }
            }
            std::vector<cClickTarget*> clicks = nextClicks();
            for (cOrderTable* table : unseen)
                table->setDisabled(false);
            cOrderTable* menu = clicks.empty() ? nullptr : dynamic_cast<cOrderTable*>(clicks.front());
            if (menu && guestAt(menu)) {
                // The guest who sat down first is served first.
                for (int32_t n = 1; n <= 6; ++n)
                    if (cOrderTable* table = level.getOrderTable(n);
                        guestAt(table) && std::find(unseen.begin(), unseen.end(), table) == unseen.end() &&
                        seatedAs[guestAt(table)->getSerial()] < seatedAs[guestAt(menu)->getSerial()])
                        menu = table;
                clicks = {menu};
                if (noticed.emplace(guestAt(menu)->getSerial(), now).second && lateness > 0.0f)
                    clicks.clear();
            }
            bool clicked = false;
            for (cClickTarget* target : clicks)
                clicked = click(target) || clicked;
            if (!clicked)
                tick();
        }
        m_afterTick = nullptr;
        EXPECT_TRUE(level.isOver());
        day.end = level.getRating();
        day.served = static_cast<int>(served.size());
        day.walkedOut = m_statistics->getUnserved();
        day.neverSeated = level.getScheduledCustomers();
        return day;
    }
    static void print(int32_t n, const char* player, const cLevel& level, const cDayFigures& day)
    {
        std::printf(
            "world %d level %2d %-13s rating %3.0f, %3.0f after the lesson, %3.0f at the end  served %2d  "
            "walked out %d  never seated %d  goal %4d at %3.0f s  expert %4d at %3.0f s  last served at %3.0f s of a "
            "%3.0f s day\n",
            (n - 1) / 25 + 1, (n - 1) % 25 + 1, player, day.start, day.lesson, day.end, day.served, day.walkedOut,
            day.neverSeated, level.getGoal(), day.goalAt, level.getExpert(), day.expertAt, day.lastServed, day.length);
    }
    // Level n as a player meets it who has bought what the schedule lists
    // for the levels before it; a bare room when `bought` is false.
    cLevel& startLevelBought(int32_t n, bool bought)
    {
        startProfile(n, true);
        if (bought)
            for (const cPurchase& step : purchaseSchedule())
                if (step.before <= n)
                    m_profile->setUpgrade(step.field, step.step);
        return enterLevel(n);
    }
};

} // namespace playtest
