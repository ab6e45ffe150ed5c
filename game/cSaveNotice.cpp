#include "game/cSaveNotice.h"

#include "engine/core/cConfigSection.h"
#include "engine/core/cIniReader.h"
#include "engine/core/cResourceManager.h"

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
    m_secondsLeft = m_seconds;
    show();
    enable();
}

void cSaveNotice::update()
{
    cText::update();
    // Real seconds, not the game's: a paused level still shows it for its time.
    m_secondsLeft -= getFrameDelta();
    if (m_secondsLeft <= 0.0f) {
        hide();
        disable();
    }
}
