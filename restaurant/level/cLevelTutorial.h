#pragma once
// The lesson of one of the four tutorial levels: it holds the day's clock,
// opens the objects one at a time as the hints ask for them, and lets the
// day run once the last step is done (or ends early, with a warning in the
// log, when a step waits for what cannot happen). The hints' current index
// is the step; each step waits for its condition, then acts.
#include "restaurant/objects/restaurantCodes.h"

#include <cstdint>
#include <string>
#include <vector>

class cClickTarget;
class cHints;
class cOrderTable;
class cPicture;
class cTutorialHost;
struct cLessonObject;
struct cLessonRow;
struct cLessonWait;

class cLevelTutorial {
public:
    // lesson: 1..4. Every object of the level is shut until a step opens it.
    cLevelTutorial(cTutorialHost& level, cHints& hints, int32_t lesson);

    // One frame of the lesson; nothing once it is over.
    void update(float frameDelta);
    bool isRunning() const { return m_running; }
    // The arrows of the hint coming in or up show only over what takes a
    // click or works towards it (a hint that goes keeps them as they were),
    // and a queued object under one shows no pointer of its own.
    void showArrowsOverOpenObjects();
    // The key of the word a press on that shut object shows (a machine at
    // work, not time yet, the arrows point elsewhere and swell, or shut for
    // the rest of the level); lesson null where the level has none.
    static const char* whyShut(cLevelTutorial* lesson, const cClickTarget& target);

private:
    // The steps of the lesson, by the hint's index + 1.
    static const std::vector<cLessonRow>& lessonRows(int32_t lesson);
    void runRow(const cLessonRow& row);
    bool isMet(const cLessonWait& wait) const;
    // False, with the lesson ended and a warning, when the step waits for
    // something that cannot happen: a station the level lacks, or a customer
    // at a table whose line is empty (or whose time is over).
    bool canWaitFor(const cLessonObject& object);
    bool canWaitForCustomer(int32_t table);
    void abandon(const std::string& reason);
    void end();
    cClickTarget* target(const cLessonObject& object) const;
    void setDisabled(const cLessonObject& object, bool disabled);
    bool handHolds(eItemKind kind) const;
    cOffer tableOffer(int32_t table) const;

    // The steps that are no plain wait and act.
    // The guest's order first: the hint before the first step points at him
    // while he waits for the menu; then the station his dish starts at opens.
    void leadToOrder(int32_t table, const cLessonObject& start);
    // The guest eats (his table shut when asked), then his money is taken.
    void waitForMoney(int32_t table, bool shutWhileEating);
    void serveDrink();
    void brewCoffee();
    void serveCoffee();

    // The hint before the first step, up or going (only at that step).
    void showLeadHint(bool shown);
    // Whether an arrow of a hint on the screen points at the object.
    bool arrowPointsAt(const cClickTarget& target) const;
    // Whether what the arrow points at is shut and no machine at work: a
    // click there would be refused.
    bool arrowOverShutObject(const cPicture& arrow) const;
    // Whether the arrow points at a table whose guest is still walking in.
    bool arrowOverArrivingGuest(const cPicture& arrow) const;
    // An oven with a pizza in, a machine brewing or popping.
    static bool isWorking(const cClickTarget& target);

    cTutorialHost& m_level;
    cHints& m_hints;
    int32_t m_lesson;
    float m_timer = 0.0f;
    bool m_running = true;
};
