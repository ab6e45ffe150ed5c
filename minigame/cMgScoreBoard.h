#pragma once
// The score, the clock and the combo run of one minigame, with the rules that
// turn placements, completed pizzas and lost items into points and seconds.
#include <array>
#include <cstdint>

class cIniReader;

class cMgScoreBoard {
public:
    // Which popup a placed item earns.
    enum class ePopup { none, plain, combo, penalty };

    // The "SCORES_LIST" keys, and in the endless game the "ENDLESS_GAME" ones;
    // a missing key leaves 0.
    void load(const cIniReader& loopIni, bool endless);

    void addScore(int32_t points);
    void addTime(int32_t seconds);
    // The best points whose radius reaches the distance; -1 beyond all of them.
    int32_t scoreForDistance(int32_t distance) const;
    // The combo and time rules for one placed item of the kind (-1 for none);
    // `points` becomes what was added.
    ePopup addItemScore(int32_t& points, int32_t kind);
    void awardPizzaComplete();
    void penalizeLostItem();
    // The frame countdown; true once the clock has run out (then exactly 0).
    bool tick(float dt);

    int32_t score = 0;
    float timeLeft = 0.0f;
    int32_t lastKind = 0;
    int32_t combo = 1;
    int32_t bonusPizzaComplete = 0;
    int32_t penaltyPizzaMiss = 0;
    int32_t penaltyPizzaAlienItem = 0;
    int32_t penaltyConveyor = 0;
    int32_t timePenaltyPizzaPoorly = 0;
    int32_t timeBonusPizzaWell = 0;
    int32_t timePenaltyConveyor = 0;
    int32_t timeBonusPizzaComplete = 0;
    std::array<uint32_t, 3> radii{};
    std::array<int32_t, 3> scores{};
};
