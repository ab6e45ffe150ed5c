/*
 * Reads one level's time, textures and whitespace-separated recipe ids, checks the ids against the
 * loaded recipes and hands them out in a cycle.
 */
#include "minigame/cMgLevel.h"

#include "engine/config/cConfigSection.h"
#include "minigame/cMgPizzaManager.h"

#include <sstream>
#include <string>

void cMgLevel::load(const cIniReader& ini, int32_t number)
{
    const cNarrowString name = numberedKey("LEVEL_", number);
    const cConfigSection section(ini, name.toWide());
    section.get("time", time);
    section.get("texture_sample", sampleTexture);
    section.get("texture_work", workTexture);
    section.get("texture_back", backTexture);
    orders.clear();
    // The cursor is reset so that a reload starts again from the first order.
    m_cursor = 0;
    // The text "3 7 3" becomes the orders {3, 7, 3}; any word that does not read as an integer
    // throws.
    std::istringstream words(section.name("pizza_order").str());
    std::string word;
    while (words >> word) {
        int32_t id = 0;
        if (!cNarrowString(word).toWide().toInt(id))
            throw std::string("The pizza order of \"" + name.str() + "\" holds \"" + word +
                              "\", which is no recipe id.");
        orders.push_back(id);
    }
    if (orders.empty())
        throw std::string("The level \"" + name.str() + "\" has an empty pizza order.");
}

void cMgLevel::checkOrders(const cMgPizzaManager& recipes) const
{
    // The result is discarded; the loop relies only on findRecipe throwing for an unknown id.
    for (const int32_t id : orders)
        recipes.findRecipe(id);
}

int32_t cMgLevel::nextOrder()
{
    if (orders.empty())
        throw std::string("The level has an empty pizza order.");
    const int32_t id = orders[m_cursor];
    // With the orders {3, 7}, calls return 3, 7, 3, 7 and so on.
    if (++m_cursor >= orders.size())
        m_cursor = 0;
    return id;
}
