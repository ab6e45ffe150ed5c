#include "restaurant/effects/cFxActionText.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "game/cObjectRegistry.h"
#include "restaurant/effects/effectConfig.h"

#include <algorithm>

namespace {

const char* const fxActionTextConfig = "Config/fx_action_text.ini";
constexpr uint32_t defaultColor = 0xFFFF4030u;
constexpr float screenWidth = 800.0f;
constexpr float screenMargin = 4.0f;

} // namespace

cFxActionText::cFxActionText(cWidget* parent, const char* textKey, const cPoint& position, const char* lineKey)
    : cRisingText(parent, spacing, true)
{
    const cIniReader& ini = effectConfig(fxActionTextConfig);
    load(ini, cWideString(L"COMMON"));
    const cConfigSection common(ini, cWideString(L"COMMON"));
    uint32_t color = defaultColor;
    if (common.getColor("color", color))
        color |= 0xFF000000u;
    // Long enough to be read at a glance, wherever the player was looking.
    float hold = 0.0f;
    common.get("hold_seconds", hold);
    setHoldTime(hold);
    // It rises no higher than the status bar's foot, so the bar never covers it.
    float top = 0.0f;
    if (common.get("top", top))
        setCeiling(top);
    // A missing text still shows a mark: the player must see that the step was refused.
    cWideString text(L"!");
    const cConfigSection texts(ini, cWideString(L"TEXTS"));
    texts.get(textKey, text);
    if (cWideString line; lineKey && texts.get(lineKey, line) && !line.empty())
        text = cWideString(text.str() + L"/n" + line.str());
    start(text, position, color);
    // The word stays whole on the screen, also over a waiter at its edge.
    const float half = getWidth() / 2.0f + screenMargin;
    if (half * 2.0f < screenWidth)
        setPosition({std::clamp(position.x, half, screenWidth - half), std::max(position.y, top)});
    cObjectRegistry<cFxActionText>::add(this);
}

cFxActionText::~cFxActionText()
{
    cObjectRegistry<cFxActionText>::remove(this);
}

bool cFxActionText::roomAbove() const
{
    return roomAmong(cObjectRegistry<cFxActionText>::instances());
}
