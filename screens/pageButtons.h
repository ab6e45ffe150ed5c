#pragma once
// The pair of buttons that turns pages, on the help screen and in the shop.
#include <cstdint>

class cWidget;

// forward works below the last page, backward above the first; without pages
// neither does.
void enablePageButtons(cWidget& forward, cWidget& backward, int32_t page, int32_t pageCount);
