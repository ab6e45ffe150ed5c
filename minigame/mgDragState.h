#pragma once
// What every ingredient on screen shares: the one item being carried and the
// lock that refuses pick-ups and drops once the game is over.
class cMgItem;

void setDraggedItem(cMgItem* item);
cMgItem* getDraggedItem();
void setMgInputLocked(bool locked);
bool isMgInputLocked();
