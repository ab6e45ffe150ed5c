#include "game/cSaveNotice.h"

#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/resources/cResourceManager.h"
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
    const cConfigSection config(ini, cWideString(L"COMMON"));
    config.get("show_seconds", m_seconds);
    for (size_t cause = 0; cause < causeCount; ++cause) {
        const cWideString own = config.text(cNarrowString(keyOf(static_cast<cSaveFile::WriteFailure>(cause))));
        m_texts[cause] = own.str().empty() ? getString() : own;
    }
}

const char* cSaveNotice::keyOf(cSaveFile::WriteFailure cause)
{
    switch (cause) {
    case cSaveFile::WriteFailure::folderInTheWay: return "string_folder_in_the_way";
    case cSaveFile::WriteFailure::noSetAsideName: return "string_no_set_aside_name";
    case cSaveFile::WriteFailure::full: return "string_full";
    case cSaveFile::WriteFailure::readOnly: return "string_read_only";
    case cSaveFile::WriteFailure::none:
    case cSaveFile::WriteFailure::other: break;
    }
    return "string";
}

cSaveNotice::~cSaveNotice()
{
    hide();
    disable();
}

void cSaveNotice::showFailure(cSaveFile::WriteFailure cause)
{
    ++m_shownCount;
    // Without its file there are no words, and no font to set them in.
    if (!m_texts[static_cast<size_t>(cause)].str().empty())
        setString(m_texts[static_cast<size_t>(cause)]);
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
