/*
 * Sets each button from the zero-based page: on page 0 of 1, both are disabled.
 */
#include "screens/pageButtons.h"

#include "engine/scene/cWidget.h"

void enablePageButtons(cWidget& forward, cWidget& backward, int32_t page, int32_t pageCount)
{
    if (page + 1 < pageCount)
        forward.enable();
    else
        forward.disable();
    if (page > 0)
        backward.enable();
    else
        backward.disable();
}
