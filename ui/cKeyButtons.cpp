/*
 * Decides whether a key's button takes the key, and clicks that button by key.
 */
#include "ui/cKeyButtons.h"

#include "ui/cButton.h"

bool cKeyButtons::takes(const cButton* button)
{
    return button && button->isVisible() && button->isEnabled();
}

void cKeyButtons::press(cButton* button)
{
    if (takes(button))
        button->pressByKey();
}
