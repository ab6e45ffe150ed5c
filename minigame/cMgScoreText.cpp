#include "minigame/cMgScoreText.h"

#include "game/cObjectRegistry.h"
#include "screens/screenConfig.h"

// It starts rising the frame after it shows: texts made at one point all see
// each other still there, whichever of them updates first.
cMgScoreText::cMgScoreText(cWidget* parent, const cWideString& text, const cPoint& position, uint32_t rgb)
    : cRisingText(parent, spacing, false)
{
    // Its font, alignment and spacing are its file's.
    load(screenConfig("Config/mg_loop.ini"), cWideString(L"TEXT_SCORE"));
    setLayoutMode(0);
    setSize(20);
    start(text, position, rgb);
    cObjectRegistry<cMgScoreText>::add(this);
}

cMgScoreText::~cMgScoreText()
{
    cObjectRegistry<cMgScoreText>::remove(this);
}

bool cMgScoreText::roomAbove() const
{
    return roomAmong(cObjectRegistry<cMgScoreText>::instances());
}

void destroyMgScoreTexts()
{
    cObjectRegistry<cMgScoreText>::destroyAll();
}
