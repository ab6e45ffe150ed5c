#pragma once
// The shop list's pages and the texts beside it. A page scroll moves the list
// by a whole page: no button shows on two pages, so a player never takes the
// last item of a page for a new one at the top of the next.
#include "engine/base/cString.h"
#include <cstdint>

// Pages needed to bring every button into view; 0 without buttons. Fewer than
// one button per page counts as one.
int32_t shopPageCount(int32_t buttons, int32_t perPage);
// How far one page scroll moves the list.
float shopPageScroll(int32_t perPage, float buttonHeight);
// This frame's part of the remaining scroll; a speed that is not above 0
// finishes the scroll at once.
float shopScrollStep(float frameTime, float speed, float listHeight, float remaining);

// prefix followed by the cash, padded with '0' to `digits` and never cut.
cWideString shopCashText(const cWideString& prefix, int32_t cash, uint32_t digits);
// "<pages> <page + 1> <of> <count>"; empty without pages.
cWideString shopPageText(const cWideString& pages, const cWideString& of, int32_t page, int32_t count);
