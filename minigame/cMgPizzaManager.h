#pragma once
// The recipes of the minigame, read from the recipe document.
#include "minigame/cMgRecipe.h"

#include <vector>

class cTextNode;

class cMgPizzaManager {
public:
    // Replaces the recipes; a node the counts announce but the document lacks
    // is an error (thrown as text) and leaves the list empty.
    void loadRecipes(const cTextNode& tree);
    // Throws a clear text for an id that names no recipe.
    const cMgRecipe& findRecipe(int32_t id) const;
    size_t recipeCount() const { return m_recipes.size(); }

private:
    std::vector<cMgRecipe> m_recipes;
};
