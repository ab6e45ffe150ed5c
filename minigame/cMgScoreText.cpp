#include "minigame/cMgScoreText.h"

#include "game/cObjectRegistry.h"
#include "screens/screenConfig.h"

// It starts rising the frame after it shows: texts made at one point all see
// each other still there, whichever of them updates first.
cMgScoreText::cMgScoreText(cWidget* parent, const cWideString& text, const cPoint& position, uint32_t rgb)
    : cRisingText(parent, spacing, false)
{
    load(screenConfig("Config/mg_loop.ini"), cWideString(L"TEXT_SCORE"));
    // Centred on its position.
    setAlign(alignCenter);
    setLineSpacing(20);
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
