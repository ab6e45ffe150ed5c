/*
 * Loads the ingredient kinds from numbered ini sections and the three screen rectangles from
 * "COMMON". It also keeps a list of (pizza, type) entries for the ingredients that open orders
 * still wait for. Order pizzas add one entry per slot and release entries as slots are taken or
 * the pizza goes away. pickNeededType draws from that list.
 */
#include "minigame/cMgItemManager.h"

#include "engine/base/cRandom.h"
#include "engine/config/cConfigSection.h"

#include <iterator>

bool isPointInRect(const cPoint& point, const cMgRect& rect)
{
    // Every edge counts as inside: with the rect {0, 0, 100, 50}, the point (100, 50) is inside.
    return point.x >= rect[0] && point.x <= rect[2] && point.y >= rect[1] && point.y <= rect[3];
}

void cMgItemManager::loadItems(const cIniReader& ini)
{
    m_definitions.clear();
    // There is no upper bound; the loop stops only at the first section whose size still equals
    // the preset.
    for (int32_t n = 1;; ++n) {
        const cConfigSection section(ini, numberedKey("PIZZA_ITEM_", n).toWide());
        cMgItemDef def;
        // The preset is compared after the read, so a section without a size ends the list, and so
        // does a configured size equal to it.
        def.size = cPoint(-10000.0f, -10000.0f);
        section.get("size", def.size);
        if (pointEquals(def.size, cPoint(-10000.0f, -10000.0f)))
            break;
        // The kind is the section number, so findDefinition(3) returns PIZZA_ITEM_3, and the
        // picture path uses the same number.
        def.type = n;
        section.get("name", def.name);
        def.picture = cNarrowString("MiniGame/Items/pizza_item_" + std::to_string(n) + ".dds");
        m_definitions.push_back(std::move(def));
    }
    const cConfigSection common(ini, cWideString(L"COMMON"));
    const auto readRect = [&](const char* key, cMgRect& out) {
        float value[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        common.get(key, value);
        out = {value[0], value[1], value[2], value[3]};
    };
    readRect("rect_for_capture", rectForCapture);
    readRect("rect_for_place", rectForPlace);
    readRect("rect_for_refuse_bin", rectForRefuseBin);
}

const cMgItemDef* cMgItemManager::findDefinition(int32_t type) const
{
    for (const cMgItemDef& def : m_definitions) {
        if (def.type == type)
            return &def;
    }
    return nullptr;
}

void cMgItemManager::addNeeded(const void* pizza, int32_t type)
{
    m_needed.push_back({pizza, type});
}

void cMgItemManager::releaseItems(const void* pizza, int32_t type)
{
    for (auto it = m_needed.begin(); it != m_needed.end();) {
        if (it->pizza == pizza && (type == allTypes || it->type == type)) {
            it = m_needed.erase(it);
            // A single type removes only its first match, one waiting slot; allTypes goes on
            // through the whole list.
            if (type != allTypes)
                return;
        } else {
            ++it;
        }
    }
}

int32_t cMgItemManager::pickNeededType() const
{
    if (m_needed.empty())
        return 0;
    // The draw is uniform over entries, not types: entries {2, 2, 5} give type 2 two chances in
    // three.
    const auto k = static_cast<size_t>(cRandom::rand()) % m_needed.size();
    return std::next(m_needed.begin(), static_cast<std::ptrdiff_t>(k))->type;
}
