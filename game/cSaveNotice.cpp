#include "game/cSaveNotice.h"

#include "engine/core/cConfigSection.h"
#include "engine/core/cIniReader.h"
#include "engine/core/cResourceManager.h"
#include "platform/clock/clock.h"

namespace {

const char* const noticeConfig = "Config/save_notice.ini";

} // namespace

cSaveNotice::cSaveNotice() : cText(nullptr)
{
    hide();
    disable();
    // Without its file the line stays unseen; standard error still says it.
    cResourceManager* resources = getResourceManager();
    if (!resources || !resources->isLoaded(cNarrowString(noticeConfig)))
        return;
    const cIniReader& ini = *resources->getIniFile(cNarrowString(noticeConfig));
    load(ini, cWideString(L"COMMON"));
    cConfigSection(ini, cWideString(L"COMMON")).get("show_seconds", m_seconds);
}

cSaveNotice::~cSaveNotice()
{
    hide();
    disable();
}

void cSaveNotice::showOnce()
{
    if (m_shown)
        return;
    m_shown = true;
    m_shownAt = platform::milliseconds();
    show();
    enable();
}

void cSaveNotice::update()
{
    cText::update();
    // The clock, not the game's time: the paused start panel of the next level
    // must not keep the line up.
    if (static_cast<float>(platform::milliseconds() - m_shownAt) >= m_seconds * 1000.0f) {
        hide();
        disable();
    }
}
