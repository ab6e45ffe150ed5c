#include "registerScreens.h"

#include "cMenuStateScreen.h"
#include "cShopStateScreen.h"
#include "engine/core/cResourceManager.h"
#include "game/cGame.h"
#include "minigame/cMgStateScreen.h"
#include "screens/cGameplayState.h"

#include <memory>

void registerDocumentKinds()
{
    if (cResourceManager* resources = getResourceManager()) {
        resources->registerExtension("orp", resourceDocument);
        resources->registerExtension("mgp", resourceDocument);
    }
}

// A state without a factory ends at once (the game object's state table
// says where it leads).
void registerScreens(cGame& game)
{
    game.setScreenFactory(cGame::stateMainMenu, [](cGame& owner, int32_t firstShow) {
        return std::make_unique<cMenuStateScreen>(owner, firstShow != 0);
    });
    game.setScreenFactory(cGame::stateLevel, [](cGame& owner, int32_t) {
        return std::make_unique<cGameplayState>(&owner);
    });
    game.setScreenFactory(cGame::stateShop, [](cGame& owner, int32_t) {
        return std::make_unique<cShopStateScreen>(owner);
    });
    registerMiniGameScreens(game);
}
