#pragma once
// One level section of the minigame's level files.
#include "engine/base/cString.h"

#include <cstdint>
#include <vector>

class cIniReader;
class cMgPizzaManager;

class cMgLevel {
public:
    // Reads "LEVEL_<number>"; an empty or unreadable order list is an error
    // (thrown as text): the game could draw no order from it.
    void load(const cIniReader& ini, int32_t number);
    // Throws unless every ordered id names a loaded recipe.
    void checkOrders(const cMgPizzaManager& recipes) const;
    // The next recipe id; the list repeats for as long as the game runs.
    int32_t nextOrder();

    float time = 0.0f;
    std::vector<int32_t> orders;
    cNarrowString sampleTexture;
    cNarrowString workTexture;
    cNarrowString backTexture;

private:
    uint32_t m_cursor = 0;
};
