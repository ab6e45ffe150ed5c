#include "minigame/cMgMessage.h"

#include "game/cObjectRegistry.h"
#include "screens/screenConfig.h"

// Its rest starts the frame after the bounce ends.
cMgMessage::cMgMessage(cWidget* parent, int32_t kind, const cPoint& position) : cPopPicture(parent, false)
{
    load(screenConfig("Config/mg_loop.ini"), cWideString(L"MESSAGES"));
    start(position);
    if (kind == 0)
        setTexture(0, cNarrowString("MiniGame/bonus.dds"));
    // Registered once whole: a constructor that throws leaves no entry behind.
    cObjectRegistry<cMgMessage>::add(this);
}

cMgMessage::~cMgMessage()
{
    cObjectRegistry<cMgMessage>::remove(this);
}
