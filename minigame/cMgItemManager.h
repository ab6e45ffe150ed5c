#pragma once
// The ingredient definitions of the minigame, the three screen rectangles and
// the list of ingredients that the open orders still wait for.
#include "engine/base/cPoint.h"
#include "engine/base/cString.h"

#include <array>
#include <cstdint>
#include <list>
#include <vector>

class cIniReader;

struct cMgItemDef {
    int32_t type = 0;
    cPoint size;
    cNarrowString picture;
    cWideString name;
};

// left, top, right, bottom; bounds inclusive.
using cMgRect = std::array<float, 4>;
bool isPointInRect(const cPoint& point, const cMgRect& rect);

class cMgItemManager {
public:
    // Kinds 1, 2, ... up to the first "PIZZA_ITEM_" section without a size,
    // then the rectangles of "COMMON" (empty when missing).
    void loadItems(const cIniReader& ini);
    const cMgItemDef* findDefinition(int32_t type) const;
    const std::vector<cMgItemDef>& definitions() const { return m_definitions; }

    // Needed entries are keyed by the order pizza that waits for them.
    void addNeeded(const void* pizza, int32_t type);
    // The first entry of the pizza and type; `allTypes` removes all of the pizza's.
    void releaseItems(const void* pizza, int32_t type);
    static constexpr int32_t allTypes = 1000;
    // A needed type drawn in proportion to the waiting slots; 0 when none waits.
    int32_t pickNeededType() const;
    size_t neededCount() const { return m_needed.size(); }

    cMgRect rectForCapture{};
    cMgRect rectForPlace{};
    cMgRect rectForRefuseBin{};

private:
    struct cNeeded {
        const void* pizza;
        int32_t type;
    };
    std::vector<cMgItemDef> m_definitions;
    std::list<cNeeded> m_needed;
};
