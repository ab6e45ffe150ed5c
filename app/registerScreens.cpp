/*
 * Maps two document extensions to the document kind in the resource manager, then gives the game
 * one lambda per state. Each lambda builds that state's screen on demand, with the owning game
 * passed in.
 */
#include "registerScreens.h"

#include "engine/resources/cResourceManager.h"
#include "game/cGame.h"
#include "minigame/cMgLoop.h"
#include "screens/cGameplayState.h"
#include "screens/cMainMenu.h"
#include "screens/cShopScreen.h"

#include <memory>

void registerDocumentKinds()
{
    // With no resource manager there is nothing to register, and the call does nothing without
    // reporting an error.
    if (cResourceManager* resources = getResourceManager()) {
        resources->registerExtension("orp", resourceDocument);
        resources->registerExtension("mgp", resourceDocument);
    }
}

// A state without a factory ends at once (the game object's state table
// says where it leads).
void registerScreens(cGame& game)
{
    game.setMainMenuFactory(
        [](cGame& owner, bool firstShow) { return std::make_unique<cMainMenu>(&owner, firstShow); });
    game.setLevelFactory([](cGame& owner) { return std::make_unique<cGameplayState>(&owner); });
    game.setShopFactory([](cGame& owner) { return std::make_unique<cShopScreen>(&owner); });
    // Both mini-game factories build the same loop with the given level and differ only in the
    // mode they pass, timed here and endless below.
    game.setMiniGameFactory(
        [](cGame& owner, int32_t level) { return std::make_unique<cMgLoop>(cMgLoop::modeTimed, level, &owner); });
    game.setEndlessMiniGameFactory(
        [](cGame& owner, int32_t level) { return std::make_unique<cMgLoop>(cMgLoop::modeEndless, level, &owner); });
}
