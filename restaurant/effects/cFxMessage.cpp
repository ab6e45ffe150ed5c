#include "restaurant/effects/cFxMessage.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "game/cObjectRegistry.h"
#include "restaurant/effects/effectConfig.h"

// Its rest already counts down on the frame the bounce ends. The configuration's
// position, where given, stands for the caller's: the banner must keep clear
// of the guests' order clouds.
cFxMessage::cFxMessage(cWidget* parent, int32_t kind, const cPoint& position) : cPopPicture(parent, true)
{
    const cIniReader& ini = effectConfig("Config/fx_message.ini");
    load(ini, cWideString(L"COMMON"));
    cPoint at = position;
    cConfigSection(ini, cWideString(L"COMMON")).get("position", at);
    start(at);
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
