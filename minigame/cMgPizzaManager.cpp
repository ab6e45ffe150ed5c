/*
 * Reads numbered recipes from the mg_pizza section of a text tree: PIZZA_1 up to the section's
 * count, each holding Item_1 up to its own count, and every item gives a slot type and position.
 * The recipes are built in a local list and moved in only at the end. A missing node therefore
 * throws a text string and leaves the list empty after the clear at the start. Lookups go by
 * recipe id, which is the pizza's number in the document.
 */
#include "minigame/cMgPizzaManager.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cTextNode.h"
#include "minigame/mgField.h"

#include <string>

void cMgPizzaManager::loadRecipes(const cTextNode& tree)
{
    m_recipes.clear();
    const cConfigSection root(tree, "mg_pizza");
    // The value 2 stays when the section sets no count.
    uint32_t count = 2;
    root.get("count", count);
    std::vector<cMgRecipe> recipes;
    for (uint32_t n = 1; n <= count; ++n) {
        const cNarrowString pizzaName = numberedKey("PIZZA_", static_cast<int32_t>(n));
        const std::optional<cConfigSection> pizza = root.record(pizzaName);
        if (!pizza)
            throw std::string("The recipe file has no node \"" + pizzaName.str() + "\".");
        cMgRecipe recipe;
        // The id is the pizza's position in the document, starting at 1.
        recipe.id = static_cast<int32_t>(n);
        recipe.sampleTexture = "MiniGame/pizza_sample.dds";
        recipe.workTexture = "MiniGame/pizza_work.dds";
        uint32_t items = 0;
        pizza->get("count", items);
        for (uint32_t m = 1; m <= items; ++m) {
            const cNarrowString itemName = numberedKey("Item_", static_cast<int32_t>(m));
            const std::optional<cConfigSection> item = pizza->record(itemName);
            if (!item)
                throw std::string("The recipe \"" + pizzaName.str() + "\" has no node \"" + itemName.str() + "\".");
            cMgSlot slot;
            item->get("type", slot.type);
            getFieldX(*item, "position_X", slot.position.x);
            getFieldY(*item, "position_Y", slot.position.y);
            recipe.slots.push_back(slot);
        }
        recipes.push_back(std::move(recipe));
    }
    m_recipes = std::move(recipes);
}

const cMgRecipe& cMgPizzaManager::findRecipe(int32_t id) const
{
    for (const cMgRecipe& recipe : m_recipes) {
        if (recipe.id == id)
            return recipe;
    }
    // An unknown id is an error, never an empty recipe.
    throw std::string("The pizza order names recipe " + std::to_string(id) + ", which the recipe file does not hold.");
}
