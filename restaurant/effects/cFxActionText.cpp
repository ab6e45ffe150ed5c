#include "restaurant/effects/cFxActionText.h"

#include "game/cObjectRegistry.h"

cFxActionText::cFxActionText(cWidget* parent) : cWidget(parent)
{
    cObjectRegistry<cFxActionText>::add(this);
}

cFxActionText::~cFxActionText()
{
    cObjectRegistry<cFxActionText>::remove(this);
}
