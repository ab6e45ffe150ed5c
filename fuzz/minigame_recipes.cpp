// The minigame's recipe document: the slots read from any tree, and the
// judging of drops onto every recipe's slots.
#include "engine/config/cTextDocument.h"
#include "minigame/cMgJudge.h"
#include "minigame/cMgPizzaManager.h"
#include "tests/engine/files/testByteStream.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const cTextDocument document(
            "fuzz.mgp", 0, std::make_unique<cTestByteStream>(std::string(reinterpret_cast<const char*>(data), size)));
        cMgPizzaManager recipes;
        recipes.loadRecipes(document);
        for (size_t id = 1; id <= recipes.recipeCount(); ++id) {
            std::vector<cMgSlot> slots = recipes.findRecipe(static_cast<int32_t>(id)).slots;
            // Each slot's own place, a near miss and a far one; a found slot is taken.
            for (size_t i = 0; i < slots.size() && i < 64; ++i)
                for (const cPoint offset : {cPoint(0.0f, 0.0f), cPoint(30.0f, -20.0f), cPoint(5000.0f, 0.0f)}) {
                    const cPoint at = slots[i].position + offset;
                    const cMgNearestSlot found = findNearestSlot(slots, slots[i].type, at);
                    if (found.slot >= 0)
                        slots[static_cast<size_t>(found.slot)].free = false;
                    acceptsDrop(cPoint(), at, false);
                }
        }
    } catch (const cNarrowString&) {
    } catch (const std::string&) {
    }
    return 0;
}
