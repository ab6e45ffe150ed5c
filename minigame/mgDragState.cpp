/*
 * Holds the single dragged item pointer, null until one is set.
 */
#include "minigame/mgDragState.h"

namespace {

cMgItem* g_dragged = nullptr;

} // namespace

void setDraggedItem(cMgItem* item)
{
    g_dragged = item;
}

cMgItem* getDraggedItem()
{
    return g_dragged;
}
