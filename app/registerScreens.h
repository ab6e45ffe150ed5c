#pragma once
// The one place that registers the screens of the layers above the game
// object, one factory per state, and the document kinds the game reads besides the engine's own. The
// program and the whole-game tests start the game with both.
class cGame;

void registerDocumentKinds();
void registerScreens(cGame& game);
