#include "minigame/mgDragState.h"

namespace {

cMgItem* g_dragged = nullptr;
bool g_locked = false;

} // namespace

void setDraggedItem(cMgItem* item)
{
    g_dragged = item;
}

cMgItem* getDraggedItem()
{
    return g_dragged;
}

void setMgInputLocked(bool locked)
{
    g_locked = locked;
}

bool isMgInputLocked()
{
    return g_locked;
}
