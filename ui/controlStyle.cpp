#include "ui/controlStyle.h"

#include "engine/core/cIniReader.h"
#include "engine/core/cResourceManager.h"
#include "engine/devices/cSoundManager.h"
#include "engine/devices/cSprite.h"
#include "ui/cText.h"
#include "ui/configValues.h"

#include <string>

namespace controlstyle {

cControlStyle find(const cIniReader& ini, const cWideString& section, const wchar_t* styleSection)
{
    const cNarrowString file = config::name(ini, section, L"ini");
    if (file.empty())
        return {&ini, section};
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource '" + file.str() + "' is not loaded.";
    return {resources->getIniFile(file), cWideString(styleSection)};
}

std::vector<cPoint> readPolygon(const cControlStyle& style)
{
    std::vector<cPoint> corners;
    for (int k = 1;; ++k) {
        const cPoint unset(-100000.0f, -100000.0f);
        cPoint corner = unset;
        config::point(corner, *style.ini, style.section, cWideString(L"v" + std::to_wstring(k)));
        if (pointEquals(corner, unset))
            return corners;
        corners.push_back(corner);
    }
}

std::unique_ptr<cText> createCaption(cSprite& control, const cControlStyle& style, const cWideString& text,
                                     cPoint& offset)
{
    auto caption = std::make_unique<cText>(&control);
    caption->load(*style.ini, style.section);
    caption->setString(text);
    caption->setDepth(control.getDepth() + 1.0f);
    config::point(offset, *style.ini, style.section, L"text_offset");
    caption->setPosition(control.getPosition() + offset);
    return caption;
}

void playSound(const cNarrowString& path)
{
    if (path.empty())
        return;
    if (cSoundManager* sound = getSoundManager())
        sound->playSample(path, -1);
}

} // namespace controlstyle
