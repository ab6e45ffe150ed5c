// A hasty player through the first twelve levels of the first world, from a
// fresh profile: besides serving what is ordered, every few moves a click
// goes to some object at random, busy or not. Every trip that ends without
// doing anything must show its word over the waiter and sound the error, and
// nothing else may show one; the word also says when it dropped the clicks
// queued after it.
#include "playFixture.h"

#include "game/cObjectRegistry.h"
#include "game/forEachWidget.h"
#include "restaurant/effects/cFxActionText.h"
#include "restaurant/level/cHints.h"
#include "restaurant/stations/cTablePizza.h"

#include <cmath>
#include <iostream>
#include <map>
#include <set>

namespace {

using namespace playtest;

const std::string errorSound = "sounds/menu/error.ogg";

class RefusalScenarioTest : public PlayTest {
protected:
    // What an arrival can change, read just before the frame that acts.
    struct cSnapshot {
        std::array<eItemKind, 2> hands{};
        int32_t cash = 0;
        cOffer offer;
        int32_t state = 0;
        bool operator==(const cSnapshot&) const = default;
    };
    cSnapshot snapshot(cClickTarget* target) const
    {
        cSnapshot s{{waiter().getHandItem(0), waiter().getHandItem(1)}, cash(), target->getOffer(), 0};
        if (auto* oven = dynamic_cast<cOven*>(target))
            s.state = oven->getState();
        else if (auto* table = dynamic_cast<cTablePizza*>(target))
            s.state = table->isGenerating() ? 1 : 0;
        else if (auto* coffee = dynamic_cast<cCoffeeStation*>(target))
            s.state = coffee->isBrewing() ? 1 : 0;
        else if (auto* popcorn = dynamic_cast<cPopcornStation*>(target))
            s.state = popcorn->isWorking() ? 1 : 0;
        return s;
    }

    // One frame, checked: a refused arrival shows one word over the waiter and
    // sounds the error once; any other frame shows and sounds neither.
    void checkedTick()
    {
        cClickTarget* arriving = waiter().getWalker().hasRoute() ? nullptr : waiter().getCurrentTarget();
        const cSnapshot before = arriving ? snapshot(arriving) : cSnapshot{};
        const cPoint standing = waiter().getPosition();
        const std::set<cFxActionText*> marksBefore(cObjectRegistry<cFxActionText>::instances().begin(),
                                                   cObjectRegistry<cFxActionText>::instances().end());
        const size_t soundsBefore = m_sound->played.size();
        const bool queuedAfter = arriving && !waiter().getQueue().empty();
        tick();
        // Other objects change things in the same frame (a guest orders, one
        // leaves angry and costs money): only what the waiter's step makes counts.
        const cSnapshot after = arriving ? snapshot(arriving) : cSnapshot{};
        const bool offerTaken = after.offer != before.offer &&
                                (after.offer.what == eOffer::nothing || after.offer == cOffer::guestChoosing());
        const bool refused = arriving && after.hands == before.hands && after.cash <= before.cash &&
                             after.state == before.state && !offerTaken;
        std::vector<cFxActionText*> marks;
        for (cFxActionText* mark : cObjectRegistry<cFxActionText>::instances())
            if (!marksBefore.contains(mark))
                marks.push_back(mark);
        const auto errors = std::count(m_sound->played.begin() + static_cast<std::ptrdiff_t>(soundsBefore),
                                       m_sound->played.end(), errorSound);
        ASSERT_EQ(marks.size(), refused ? 1u : 0u)
            << "a word exactly for a step that did nothing; kind "
            << (arriving ? static_cast<int32_t>(arriving->getKind()) : -1) << ", offer "
            << static_cast<int>(before.offer.what) << ":" << itemIndex(before.offer.kind) << ", hands "
            << itemIndex(before.hands[0]) << " " << itemIndex(before.hands[1]);
        ASSERT_EQ(errors, refused ? 1 : 0) << "the error sound with it";
        if (refused) {
            // Over the waiter, and whole on the screen.
            cFxActionText& mark = *marks.front();
            const float half = mark.getWidth() / 2.0f;
            EXPECT_LE(std::abs(mark.getPosition().x - standing.x), half) << "over the waiter";
            EXPECT_GE(mark.getPosition().x - half, 0.0f);
            EXPECT_LE(mark.getPosition().x + half, 800.0f);
            EXPECT_LT(marks.front()->getPosition().y, standing.y);
            EXPECT_TRUE(waiter().getQueue().empty());
            EXPECT_GT(mark.getDepth(), deepestOfTheRoom()) << "above the guests, their faces and what he carries";
            // The clicks queued after the step go with it, and the word says so.
            const std::wstring word = mark.getString().str();
            const bool saysDropped = word.ends_with(L"/nNext clicks dropped");
            EXPECT_EQ(saysDropped, queuedAfter) << "the word tells whether queued clicks went";
            ++(saysDropped ? m_droppedSaid : m_aloneSaid);
            ++m_words[word.substr(0, word.find(L"/n"))];
        }
    }
    bool checkedClick(cClickTarget* target)
    {
        for (const cPoint& p : outlinePoints(*target)) {
            m_input->moveTo(p);
            checkedTick();
            if (m_level->getHovered() == target) {
                m_input->press();
                checkedTick();
                return true;
            }
        }
        return false;
    }
    // The deepest drawable the level shows, its hints and words aside.
    float deepestOfTheRoom() const
    {
        float deepest = -1.0e9f;
        forEachWidget(m_level.get(), [&](cWidget* widget) {
            for (const cWidget* up = widget; up; up = up->getParent())
                if (dynamic_cast<const cHints*>(up) || dynamic_cast<const cRisingText*>(up))
                    return;
            if (const auto* drawable = dynamic_cast<const cDrawable*>(widget); drawable && widget->isVisible())
                deepest = std::max(deepest, drawable->getDepth());
        });
        return deepest;
    }
    // A click somewhere, as a player who has not looked closely.
    cClickTarget* anyTarget()
    {
        std::vector<cClickTarget*> usable;
        for (cClickTarget* target : m_level->getClickTargets())
            if (!target->isDisabled())
                usable.push_back(target);
        m_draw = m_draw * 1103515245u + 12345u;
        return usable.empty() ? nullptr : usable[(m_draw >> 8) % usable.size()];
    }

    std::map<std::wstring, int> m_words;
    int m_droppedSaid = 0;
    int m_aloneSaid = 0;
    uint32_t m_draw = 7;
};

TEST_F(RefusalScenarioTest, EveryRefusedStepOfTheFirstTwelveLevelsShowsItsWordAndSounds)
{
    for (int32_t n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        startLevel(n);
        // Frames of 1/30 s, as the first world's level tests play: each arrival
        // is still a frame of its own, checked alone.
        m_timer.step = 1.0f / 30.0f;
        int moves = 0;
        for (int frame = 0; frame < 600 * 60 && !m_level->isOver(); ++frame) {
            bool clicked = false;
            if (waiterIdle()) {
                std::vector<cClickTarget*> clicks = nextClicks();
                // What the haste picked up and nobody wants goes into the bin.
                if (clicks.empty() &&
                    !(waiter().getHandItem(0) == eItemKind::none && waiter().getHandItem(1) == eItemKind::none))
                    if (cClickTarget* trash = m_level->getStation(eObjectKind::trash))
                        clicks.push_back(trash);
                for (cClickTarget* target : clicks)
                    clicked = checkedClick(target) || clicked;
            }
            // Every third move a hasty click, also while the waiter is busy.
            if (clicked && ++moves % 3 == 0)
                if (cClickTarget* target = anyTarget())
                    checkedClick(target);
            if (!clicked)
                checkedTick();
            if (HasFatalFailure())
                return;
        }
        EXPECT_TRUE(m_level->isOver()) << "the day ends in spite of the haste";
        m_level.reset();
        cLogicManager::sweepDeleteLater();
    }
    int refusals = 0;
    for (const auto& [word, count] : m_words)
        refusals += count;
    EXPECT_GE(m_words.size(), 3u) << "several kinds of refusal were met";
    EXPECT_GE(refusals, 20);
    EXPECT_GT(m_aloneSaid, 0) << "and without";
    for (const auto& [word, count] : m_words)
        std::cout << std::string(word.begin(), word.end()) << ": " << count << "\n";
}

// Empty hands at the bin with another click queued behind it: the word's
// second line says the queued click went.
TEST_F(RefusalScenarioTest, ARefusedStepWithClicksQueuedAfterItSaysTheyWereDropped)
{
    startLevel(1);
    cClickTarget* trash = m_level->getStation(eObjectKind::trash);
    ASSERT_NE(trash, nullptr);
    cClickTarget* next = nullptr;
    for (cClickTarget* target : m_level->getClickTargets())
        if (target != trash && !target->isDisabled())
            next = target;
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(checkedClick(trash));
    ASSERT_TRUE(checkedClick(next));
    ASSERT_FALSE(waiter().getQueue().empty()) << "a click waits behind the bin";
    for (int frame = 0; frame < 60 * 30 && m_droppedSaid + m_aloneSaid == 0; ++frame) {
        checkedTick();
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(m_droppedSaid, 1) << "the word ends with Next clicks dropped";
    EXPECT_EQ(m_aloneSaid, 0);
}

// The word is read at a glance: it stays at full strength a good second
// before it fades.
TEST_F(RefusalScenarioTest, TheWordStaysFullyShownLongEnoughToRead)
{
    cLevel& level = startLevel(5);
    auto* word = new cFxActionText(&level, "wrong_item", {400.0f, 300.0f});
    const uint64_t serial = word->getSerial();
    const auto alive = [&] { return cObjectRegistry<cFxActionText>::instances().containsSerial(serial); };
    float shown = 0.0f;
    float full = 0.0f;
    for (int frame = 0; frame < 60 * 10 && alive(); ++frame) {
        tick();
        if (!alive())
            break;
        shown += m_timer.step;
        full += word->getAlpha() >= 255.0f ? m_timer.step : 0.0f;
        cLogicManager::sweepDeleteLater();
    }
    EXPECT_GE(full, 1.0f);
    EXPECT_GE(shown, 1.8f);
    EXPECT_LT(shown, 4.0f) << "and then it goes";
}

} // namespace
