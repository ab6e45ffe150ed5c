#include "registerScreens.h"

#include "engine/core/cResourceManager.h"
#include "game/cGame.h"
#include "minigame/cMgLoop.h"
#include "screens/cGameplayState.h"
#include "screens/cMainMenu.h"
#include "screens/cShopScreen.h"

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
        return std::make_unique<cMainMenu>(&owner, firstShow != 0);
    });
    game.setScreenFactory(cGame::stateLevel,
                          [](cGame& owner, int32_t) { return std::make_unique<cGameplayState>(&owner); });
    game.setScreenFactory(cGame::stateShop,
                          [](cGame& owner, int32_t) { return std::make_unique<cShopScreen>(&owner); });
    game.setScreenFactory(cGame::stateMiniGame, [](cGame& owner, int32_t level) {
        return std::make_unique<cMgLoop>(cMgLoop::modeTimed, level, &owner);
    });
    game.setScreenFactory(cGame::stateEndlessMiniGame, [](cGame& owner, int32_t level) {
        return std::make_unique<cMgLoop>(cMgLoop::modeEndless, level, &owner);
    });
}
