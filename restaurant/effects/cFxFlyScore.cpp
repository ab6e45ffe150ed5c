#include "restaurant/effects/cFxFlyScore.h"

#include "engine/config/cIniReader.h"
#include "game/cObjectRegistry.h"
#include "restaurant/effects/effectConfig.h"

// It already rises on the frame it shows.
cFxFlyScore::cFxFlyScore(cWidget* parent, const cWideString& text, const cPoint& position, uint32_t rgb)
    : cRisingText(parent, spacing, true)
{
    // Its font, alignment and spacing are its file's.
    load(effectConfig("Config/fx_fly_score.ini"), cWideString(L"COMMON"));
    setLayoutMode(0);
    setSize(20);
    start(text, position, rgb);
    // Registered once whole: a constructor that throws leaves no entry behind.
    cObjectRegistry<cFxFlyScore>::add(this);
}

cFxFlyScore::~cFxFlyScore()
{
    cObjectRegistry<cFxFlyScore>::remove(this);
}

bool cFxFlyScore::roomAbove() const
{
    return roomAmong(cObjectRegistry<cFxFlyScore>::instances());
}
