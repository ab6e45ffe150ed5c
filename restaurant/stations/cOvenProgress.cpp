/*
 * Draws the baking indicator beside a numbered oven, a strip of frames in layer 0 of the picture
 * and its highlight overlay, always shown at a whole frame through cStationAnimation::showFrame.
 * The constructor loads the ini keys, then the picture for the oven's upgrade level, then builds
 * the overlay and shows frame 1. After that the only change is advanceFrame, which its oven calls
 * while a pizza bakes.
 */
#include "restaurant/stations/cOvenProgress.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "game/cPlayerProfile.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/restaurantCodes.h"
#include "restaurant/stations/cStationAnimation.h"

#include <algorithm>
#include <string>

namespace {

const char* const ovenProgressConfig = "Config/o_oven_progress.ini";

} // namespace

cOvenProgress::cOvenProgress(cWidget* parent, int32_t ovenNumber) : cGameObject(parent), m_ovenNumber(ovenNumber)
{
    loadConfig();
    loadPlacement(cNarrowString());
    createHighlight(true);
    showFrame();
}

cOvenProgress::~cOvenProgress()
{
    setShown(false);
}

eObjectKind cOvenProgress::getKind() const
{
    return eObjectKind::ovenProgress;
}

// The upper bound keeps the cast to int32_t from going negative, and the lower bound lets callers
// divide by the count.
int32_t cOvenProgress::getFrameCount() const
{
    return static_cast<int32_t>(std::clamp<uint32_t>(getLayerFrameCount(0), 1u, 0x7FFFFFFFu));
}

void cOvenProgress::showFrame()
{
    cStationAnimation::showFrame(*this, getHighlight(), static_cast<uint32_t>(m_frame));
}

void cOvenProgress::advanceFrame()
{
    // Frames run from 1 to the count and wrap: with 4 frames, 3 goes to 4 and 4 goes to 1.
    m_frame = m_frame + 1 > getFrameCount() ? 1 : m_frame + 1;
    showFrame();
}

void cOvenProgress::setHighlighted(bool on)
{
    setHovered(on && !isDisabled());
    // The overlay lights only on the idle frame, so a bar in mid-bake never shows as lit.
    if (getHighlight())
        getHighlight()->setShown(isHovered() && m_frame == 1);
}

void cOvenProgress::loadConfig()
{
    const cIniReader* ini = cPlacement::findIni(ovenProgressConfig);
    if (!ini)
        return;
    // Each oven has its own section, such as PROGRESS_2, for its picture placement and keys; the
    // strip and the alpha come from COMMON.
    const cWideString own(numberedKey("PROGRESS_", m_ovenNumber).toWide());
    if (ini->hasSection(own))
        cPicture::load(*ini, own);
    const cConfigSection common(*ini, cWideString(L"COMMON"));
    int32_t highlightAlpha = 255;
    common.get("highlight_alpha", highlightAlpha);
    cAnimationDescription strip;
    strip.read(common);
    startLayerAnimation(0, strip, originStart, 0.0f);
    // The alpha is a common key, the arrows and polygon are the bar's own.
    const cConfigSection config(*ini, own);
    readCommonKeys(config, cNarrowString(std::string(ovenProgressConfig) + " " + own.toNarrow().str()));
    setHighlightAlpha(highlightAlpha);
}

void cOvenProgress::loadPlacement(const cNarrowString&)
{
    // Ovens upgraded past level 3 use the second picture set. Oven 2 at level 4 gives
    // "progress202.dds".
    const char variant = cPlacement::upgrade(cPlayerProfile::ovenLevel) > 3 ? '2' : '1';
    setPicture(cNarrowString(cPlacement::worldFolder(cPlacement::graphicsSet()).str() + "Oven/progress" +
                             std::to_string(m_ovenNumber) + "0" + variant + ".dds"));
}
