#pragma once
// The whole game at a level: a player at the main menu, the level state
// entered through its loading screen, the panels' buttons pressed with the
// mouse, and a player who serves what the tables ask for.
#include "gameScenario.h"

#include "game/cPlayerProfile.h"
#include "game/cPlayerRecord.h"
#include "restaurant/characters/cWaiter.h"
#include "restaurant/level/cLevel.h"
#include "restaurant/level/cOrderTable.h"
#include "restaurant/objects/cGameObject.h"
#include "restaurant/objects/restaurantCodes.h"
#include "screens/cContinuePanel.h"
#include "screens/cEscPanel.h"
#include "screens/cGameplayState.h"
#include "screens/cStartPanel.h"
#include "screens/cStatusPanel.h"
#include "screens/cTryAgainPanel.h"
#include "ui/cExpandingButton.h"

#include <vector>

namespace scenario {

class LevelScenario : public GameScenario {
protected:
    // The game at the main menu with a player "Tester" at level 1.
    void startAtMenu()
    {
        placeQuickSettings();
        ASSERT_TRUE(start());
        ASSERT_TRUE(runUntil([&] { return m_game->getMainMenu() != nullptr; }, 600));
        getPlayerProfile()->addPlayer(cWideString(L"Tester"));
    }
    cGameplayState* state() const { return dynamic_cast<cGameplayState*>(m_game->getGameplayState()); }
    cLevel* level() const { return state() ? state()->getLevel() : nullptr; }

    // The level state entered; true once its start panel has dropped in and stopped.
    bool enterLevel()
    {
        // The level's draws do not depend on what the menu drew before.
        cRandom::srand(1);
        m_game->setState(cGame::stateLevel);
        const int before = tickCount();
        const uint64_t drawnBefore = getGraphics()->getFramesDrawn();
        frame();
        m_loadTicks = tickCount() - before;
        m_loadFrames = getGraphics()->getFramesDrawn() - drawnBefore;
        return runUntil(
            [&] {
                const cStartPanel* panel = state() ? state()->getStartPanel() : nullptr;
                return panel && panel->isVisible() && panel->getStep() == nullptr;
            },
            600);
    }
    void pressPanelButton(cExpandingButton* button)
    {
        ASSERT_NE(button, nullptr);
        const cPoint at = button->getPosition();
        clickAt(at.x, at.y);
        moveTo(5.0f, 595.0f);
    }
    // The level entered and started from its start panel: true once its
    // logic runs.
    bool startLevel(int32_t levelNumber)
    {
        getPlayerProfile()->setLevel(levelNumber);
        if (!enterLevel())
            return false;
        pressPanelButton(state()->getStartPanel()->getButton());
        return runUntil([&] { return !getLogicManager()->isPaused(); }, 600);
    }
    // The level started once its status bar has come in, then paused with
    // Escape: the pause panel once it rests, null when a step did not come.
    cEscPanel* pauseLevel(int32_t levelNumber)
    {
        if (!startLevel(levelNumber) ||
            !runUntil([&] { return state()->getStatusPanel()->getUpdateCallback() == nullptr; }, 600))
            return nullptr;
        pressKey(SDL_SCANCODE_ESCAPE);
        cEscPanel* pause = state()->getStatusPanel()->getEscPanel();
        return runUntil([&] { return pause->isVisible() && pause->getStep() == nullptr; }, 600) ? pause : nullptr;
    }

    // A point of the object's clickable polygon, on the screen.
    static bool clickPoint(cClickTarget* target, cPoint& out)
    {
        auto* object = dynamic_cast<cGameObject*>(target);
        if (!object || target->getControlPoints().size() < 3)
            return false;
        cPoint sum(0.0f, 0.0f);
        for (const cPoint& p : target->getControlPoints())
            sum += p;
        const float n = static_cast<float>(target->getControlPoints().size());
        out = object->getPosition() - object->hoverSize() / 2.0f + cPoint(sum.x / n, sum.y / n);
        return true;
    }
    // Moves there and clicks when the level sees the target under the pointer.
    bool clickTarget(cClickTarget* target)
    {
        cPoint at;
        if (!target || target->isDisabled() || !clickPoint(target, at))
            return false;
        moveTo(at.x, at.y);
        if (level()->getHovered() != target)
            return false;
        click();
        return true;
    }
    std::vector<cClickTarget*> stations() const
    {
        std::vector<cClickTarget*> out;
        for (cClickTarget* target : level()->getClickTargets())
            if (target->getKind() != eObjectKind::orderTable && target->getKind() != eObjectKind::trash)
                out.push_back(target);
        return out;
    }

    // The waiter has nothing to do and the game runs.
    bool waiterIdle() const
    {
        const cWaiter* waiter = level()->getWaiter();
        return !waiter->getCurrentTarget() && waiter->getQueue().empty() && !getLogicManager()->isPaused();
    }

    // One decision of a careful waiter's player, made while the waiter has
    // nothing to do: money first, then menus, then what a table waits for.
    void playStep()
    {
        cLevel* lvl = level();
        cWaiter* waiter = lvl ? lvl->getWaiter() : nullptr;
        if (!waiter || !waiterIdle())
            return;
        const eItemKind hands[2] = {waiter->getHandItem(0), waiter->getHandItem(1)};
        const bool freeHand = hands[0] == eItemKind::none || hands[1] == eItemKind::none;
        // What a station hands out: an item, or ice cream into a cup.
        const auto ready = [](const cOffer& offer) {
            return offer.what == eOffer::item || offer.what == eOffer::filling ? offer.kind : eItemKind::none;
        };
        std::vector<cOrderTable*> tables;
        for (int32_t n = 1; n <= 6; ++n)
            if (cOrderTable* table = lvl->getOrderTable(n); table && !table->isDisabled())
                tables.push_back(table);
        for (cOrderTable* table : tables)
            if (table->getOffer().what == eOffer::money || table->getOffer() == cOffer::guestWaiting())
                if (clickTarget(table))
                    return;
        bool wanted[itemKindCount] = {};
        for (cOrderTable* table : tables)
            if (const cOffer& offer = table->getOffer(); offer.what == eOffer::order) {
                const eItemKind kind = offer.kind;
                wanted[itemIndex(kind)] = true;
                if ((hands[0] == kind || hands[1] == kind) && clickTarget(table))
                    return;
            }
        if (freeHand)
            for (cClickTarget* station : stations())
                if (const eItemKind kind = ready(station->getOffer());
                    kind != eItemKind::none && wanted[itemIndex(kind)] && clickTarget(station))
                    return;
        const bool useless = (hands[0] != eItemKind::none && !wanted[itemIndex(hands[0])]) ||
                             (hands[1] != eItemKind::none && !wanted[itemIndex(hands[1])]);
        if (useless && clickTarget(lvl->getCast().trash.target))
            return;
        // The tutorial asks for things nobody ordered: take what is offered.
        if (lvl->getTutorialStep() && freeHand)
            for (cClickTarget* station : stations())
                if (ready(station->getOffer()) != eItemKind::none && clickTarget(station))
                    return;
    }
    // Plays until the level has ended and its result panel stands still.
    bool playUntilResult(int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i) {
            cGameplayState* s = state();
            if (s && s->isLevelOver()) {
                const cGamePanel* panel = s->getContinuePanel()->isVisible()
                                              ? static_cast<const cGamePanel*>(s->getContinuePanel())
                                              : s->getTryAgainPanel();
                if (panel->isVisible() && panel->getStep() == nullptr)
                    return true;
            }
            playStep();
            frame();
        }
        return false;
    }

    int m_loadTicks = 0;
    uint64_t m_loadFrames = 0;
};

} // namespace scenario
