#include "restaurant/effects/cFxMessage.h"

#include "engine/config/cIniReader.h"
#include "game/cObjectRegistry.h"
#include "restaurant/effects/effectConfig.h"

// Its rest already counts down on the frame the bounce ends.
cFxMessage::cFxMessage(cWidget* parent, int32_t kind, const cPoint& position) : cPopPicture(parent, true)
{
    load(effectConfig("Config/fx_message.ini"), cWideString(L"COMMON"));
    start(position);
    if (kind == kindGoal)
        setPicture(cNarrowString("Game/Effects/goal.dds"));
    else if (kind == kindExpert)
        setPicture(cNarrowString("Game/Effects/expert.dds"));
    // Registered once whole: a constructor that throws leaves no entry behind.
    cObjectRegistry<cFxMessage>::add(this);
}

cFxMessage::~cFxMessage()
{
    cObjectRegistry<cFxMessage>::remove(this);
}
