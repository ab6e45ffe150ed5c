// The minigame's INI files: the levels (checked against the sample recipes),
// the ingredients and screen rectangles, the score rules and the belt, each
// read from the input in both the normal and the endless game.
#include "engine/base/utf.h"
#include "engine/config/cConfigSection.h"
#include "engine/config/cIniFile.h"
#include "engine/config/cTextDocument.h"
#include "minigame/cMgBelt.h"
#include "minigame/cMgConveyorSettings.h"
#include "minigame/cMgItemManager.h"
#include "minigame/cMgLevel.h"
#include "minigame/cMgPizzaManager.h"
#include "minigame/cMgScoreBoard.h"
#include "tests/engine/files/fileTestSupport.h"
#include "tests/engine/files/testByteStream.h"

#include <memory>
#include <string>

namespace {

// The sample recipes are loaded once per fuzzing process from the source tree's data file, so runs
// do not reparse it.
const cMgPizzaManager& sampleRecipes()
{
    static const cMgPizzaManager recipes = [] {
        const std::string utf8 = filetest::readBytes(OVENRUSH_SOURCE_DIR "/data/Packs/MiniGame/mg_pizza.mgp");
        // The UTF-8 file is re-encoded as UTF-16 behind a little-endian byte-order mark before
        // cTextDocument reads it.
        const cTextDocument document(
            "mg_pizza.mgp", 0,
            std::make_unique<cTestByteStream>("\xFF\xFE" + utf16ToBytes(wideToUtf16(utf8ToWide(utf8)))));
        cMgPizzaManager loaded;
        loaded.loadRecipes(document);
        return loaded;
    }();
    return recipes;
}

template <class F>
void quietly(F&& f)
{
    // cNarrowString, std::string and C-string throws are swallowed, so one rejected step does not
    // stop the later steps.
    try {
        f();
    } catch (const cNarrowString&) {
    } catch (const std::string&) {
    } catch (const char*) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One INI parse is shared by every step below; it sits outside quietly, so a throw here
    // escapes the run.
    const cIniFile ini("fuzz.ini", 0,
                       std::make_unique<cTestByteStream>(std::string(reinterpret_cast<const char*>(data), size)));
    const cMgPizzaManager& recipes = sampleRecipes();
    // Levels 0 to 4 each get their own try, and each draws eight orders to look up among the
    // sample recipes.
    for (int32_t number = 0; number <= 4; ++number)
        quietly([&] {
            cMgLevel level;
            level.load(ini, number);
            level.checkOrders(recipes);
            for (int i = 0; i < 8; ++i)
                recipes.findRecipe(level.nextOrder());
        });
    quietly([&] {
        cMgItemManager items;
        items.loadItems(ini);
        for (const cMgItemDef& item : items.definitions()) {
            // Each definition's type is marked needed and its size tested against the capture
            // rectangle; then a needed type is picked and all items are released.
            items.addNeeded(&items, item.type);
            isPointInRect(item.size, items.rectForCapture);
        }
        items.pickNeededType();
        items.releaseItems(&items, cMgItemManager::allTypes);
    });
    // The score board and the belt are set up twice, once for the normal game and once for the
    // endless one.
    for (bool endless : {false, true}) {
        quietly([&] {
            cMgScoreBoard board;
            board.load(ini, endless);
            // The distances run from 0 to INT32_MAX to reach both ends of the distance scoring.
            for (int32_t distance : {0, 20, 60, 1000, 2147483647})
                board.scoreForDistance(distance);
            for (int32_t kind : {1, 1, 1, 2, -1, 3, 3, 3}) {
                // Kind -1 scores a distance of 5000 and the others 10 times their kind (3 gives
                // 30); the repeated kinds score the same kind several times in a row.
                int32_t points = board.scoreForDistance(kind == -1 ? 5000 : 10 * kind);
                board.addItemScore(points, kind);
            }
            board.awardPizzaComplete();
            board.penalizeLostItem();
            // Four ticks of half a second advance the board by two seconds.
            for (int i = 0; i < 4; ++i)
                board.tick(0.5f);
        });
        quietly([&] {
            cMgConveyorSettings settings;
            // The settings come from the COMMON section only.
            settings.load(cConfigSection(ini, cWideString(L"COMMON")), endless);
            // The belt runs a few seconds on what was accepted, with the input's ingredients.
            cMgItemManager items;
            items.loadItems(ini);
            for (const cMgItemDef& item : items.definitions())
                items.addNeeded(&items, item.type);
            cMgBelt belt(settings, items, endless);
            for (int i = 0; i < 100; ++i)
                belt.update(0.05f, 300.0f, [](std::unique_ptr<cMgBeltItem>) {});
        });
    }
    return 0;
}
