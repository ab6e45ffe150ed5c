#pragma once
// What every ingredient on screen shares: the one item being carried.
class cMgItem;

void setDraggedItem(cMgItem* item);
cMgItem* getDraggedItem();
