/*
 * Computes the shop list's page count, scroll distances and per-frame scroll steps, and builds its
 * cash and page texts.
 */
#include "screens/shopPaging.h"

#include <algorithm>
#include <cmath>
#include <string>

int32_t shopPageCount(int32_t buttons, int32_t perPage)
{
    if (buttons <= 0)
        return 0;
    const int32_t step = std::max(perPage, 1);
    // Rounded up: 7 buttons at 3 per page take 3 pages.
    return (buttons + step - 1) / step;
}

float shopPageScroll(int32_t perPage, float buttonHeight)
{
    return static_cast<float>(std::max(perPage, 1)) * buttonHeight;
}

float shopScrollStep(float frameTime, float speed, float listHeight, float remaining)
{
    const float step = frameTime * speed * listHeight;
    // A step that is not finite, or that would reach or pass the end, ends the scroll with what
    // remains. So does a speed that is NaN or not above 0.
    if (!(speed > 0.0f) || !std::isfinite(step) || step >= remaining)
        return remaining;
    // A negative step, from a negative frame time or list height, becomes 0.
    return std::max(step, 0.0f);
}

cWideString shopCashText(const cWideString& prefix, int32_t cash, uint32_t digits)
{
    std::wstring number = std::to_wstring(cash);
    if (number.size() < digits)
        number.insert(0, digits - number.size(), L'0');
    return cWideString(prefix.str() + number);
}

cWideString shopPageText(const cWideString& pages, const cWideString& of, int32_t page, int32_t count)
{
    // Everything sold: the empty list has no page to count, and says so itself.
    if (count <= 0)
        return cWideString();
    return cWideString(pages.str() + L" " + std::to_wstring(page + 1) + L" " + of.str() + L" " +
                       std::to_wstring(count));
}
