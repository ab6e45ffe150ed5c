/*
 * Works out where a control reads its look, builds its caption and plays its sounds. find gives
 * the control's own section, or, when that names a file with "ini", the file's section for the
 * control's kind. createCaption loads a cText from that section and places it relative to the
 * control.
 */
#include "ui/controlStyle.h"

#include "engine/resources/cResourceManager.h"
#include "engine/sound/cSoundManager.h"
#include "engine/sprites/cSprite.h"
#include "ui/cText.h"

namespace controlstyle {

cConfigSection find(const cConfigSection& own, const wchar_t* styleSection)
{
    const cNarrowString file = own.name("ini");
    // No style file named: the control's own record is its style.
    if (file.empty())
        return own;
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource '" + file.str() + "' is not loaded.";
    // A missing resource manager throws a string that names the file.
    return cConfigSection(*resources->getIniFile(file), cWideString(styleSection));
}

std::unique_ptr<cText> createCaption(cSprite& control, const cConfigSection& style, const cWideString& text,
                                     cPoint& offset)
{
    auto caption = std::make_unique<cText>(&control);
    // The style's keys are read first; the string, depth and position set afterwards take effect
    // after them.
    caption->readKeys(style);
    caption->setString(text);
    caption->setDepth(control.getDepth() + 1.0f);
    // offset is written back for the control; cTextButton keeps it in m_textOffset.
    style.get("text_offset", offset);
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
