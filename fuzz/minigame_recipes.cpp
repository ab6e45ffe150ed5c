#include "engine/core/cTextDocument.h"
#include "minigame/cMgPizzaManager.h"
#include "tests/engine/core/testByteStream.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const cTextDocument document("fuzz.mgp", 0, std::make_unique<cTestByteStream>(std::string(reinterpret_cast<const char*>(data), size)));
        cMgPizzaManager recipes;
        recipes.loadRecipes(document);
        for (size_t id = 1; id <= recipes.recipeCount(); ++id)
            recipes.findRecipe(static_cast<int32_t>(id));
    } catch (const cNarrowString&) {
    } catch (const std::string&) {
    }
    return 0;
}
