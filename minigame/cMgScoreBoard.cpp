/*
 * Keeps the score, clock and combo of one game and applies the rules read from the loop's ini.
 * Score changes pass through a 64-bit sum clamped to the int32 range and are then floored at 0;
 * the clock is floored at 0 too. An item worth at least one point either extends a run of its
 * kind, multiplying its points by the new combo count, or starts a new run with a time bonus. A
 * result of zero or less resets the run and costs time.
 */
#include "minigame/cMgScoreBoard.h"

#include "engine/config/cConfigSection.h"

#include <algorithm>
#include <limits>

namespace {

// The rules come from a file: a sum or a combo product past the range stops at its end.
int32_t saturated(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

void cMgScoreBoard::load(const cIniReader& loopIni, bool endless)
{
    const cConfigSection list(loopIni, cWideString(L"SCORES_LIST"));
    const cConfigSection game(loopIni, cWideString(L"ENDLESS_GAME"));
    // Keys numbered from 1 fill the three distance rings and their points.
    for (int32_t i = 0; i < 3; ++i) {
        list.get(numberedKey("radius_", i + 1), radii[i]);
        list.get(numberedKey("score_", i + 1), scores[i]);
    }
    // Only the endless game takes a starting score from the file; otherwise score is left as it
    // is.
    if (endless)
        game.get("score_on_begin", score);
    list.get("bonus_pizza_complete", bonusPizzaComplete);
    list.get("penalty_pizza_miss", penaltyPizzaMiss);
    list.get("penalty_pizza_alien_item", penaltyPizzaAlienItem);
    list.get("penalty_conveyor", penaltyConveyor);
    if (endless) {
        game.get("time_bonus_pizza_complete", timeBonusPizzaComplete);
        game.get("time_penalty_pizza_poorly", timePenaltyPizzaPoorly);
        game.get("time_bonus_pizza_well", timeBonusPizzaWell);
        game.get("time_penalty_conveyor", timePenaltyConveyor);
    }
    // A negative starting score from the file is raised to 0.
    if (score < 0)
        score = 0;
}

void cMgScoreBoard::addScore(int32_t points)
{
    // Example: 2147483000 plus 1000 sums to 2147484000 in 64 bits and stops at 2147483647.
    score = saturated(int64_t{score} + points);
    if (score < 0)
        score = 0;
}

void cMgScoreBoard::addTime(int32_t seconds)
{
    timeLeft += static_cast<float>(seconds);
    if (timeLeft < 0.0f)
        timeLeft = 0.0f;
}

int32_t cMgScoreBoard::scoreForDistance(int32_t distance) const
{
    // "No slot" comes in as -1: it must miss, not pass every unsigned radius.
    if (distance < 0)
        return -1;
    int32_t best = -1;
    for (size_t i = 0; i < radii.size(); ++i) {
        // Example: radii {10, 20, 40} with scores {5, 3, 1}: distance 15 is reached by rings 2 and
        // 3 and gets 3; distance 50 is reached by none and gets -1.
        if (static_cast<uint32_t>(distance) <= radii[i] && scores[i] > best)
            best = scores[i];
    }
    return best;
}

cMgScoreBoard::ePopup cMgScoreBoard::addItemScore(int32_t& points, int32_t kind)
{
    ePopup popup = ePopup::none;
    if (points < 1) {
        // Zero or fewer points breaks the run: time penalty, kind reset to 0, and a popup only for
        // a negative value.
        addTime(timePenaltyPizzaPoorly);
        lastKind = 0;
        combo = 1;
        popup = points != 0 ? ePopup::penalty : ePopup::none;
    } else if (kind == lastKind) {
        // Example: a third item of the same kind in a row worth 10 makes combo 3 and adds 30,
        // which is reported back through points.
        ++combo;
        points = saturated(int64_t{points} * combo);
        popup = ePopup::combo;
    } else {
        addTime(timeBonusPizzaWell);
        lastKind = kind;
        combo = 1;
        popup = ePopup::plain;
    }
    addScore(points);
    return popup;
}

void cMgScoreBoard::awardPizzaComplete()
{
    addScore(bonusPizzaComplete);
    addTime(timeBonusPizzaComplete);
}

void cMgScoreBoard::penalizeLostItem()
{
    addScore(penaltyConveyor);
    addTime(timePenaltyConveyor);
}

bool cMgScoreBoard::tick(float dt)
{
    timeLeft -= dt;
    if (timeLeft > 0.0f)
        return false;
    // The clock is set to exactly 0 on the frame it runs out, and every later tick also returns
    // true.
    timeLeft = 0.0f;
    return true;
}
