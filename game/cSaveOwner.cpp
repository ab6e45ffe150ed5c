#include "game/cSaveOwner.h"

#include "engine/log/cLogManager.h"
#include "engine/log/gameLog.h"
#include "engine/settings/cSettingsManager.h"
#include "engine/storage/cFileManager.h"
#include "game/cPlayerProfile.h"
#include "game/cSaveNotice.h"

cSaveOwner::cSaveOwner(cPlayerProfile& profile, cSaveNotice* notice) : m_profile(profile), m_notice(notice) {}

cSaveFile::WriteResult cSaveOwner::onMoment(eSaveMoment moment)
{
    // The volumes live in the save, the display in the settings: a kill after OK keeps both.
    if (moment == eSaveMoment::optionsKept)
        if (cSettingsManager* settings = getSettingsManager())
            settings->store();
    if (!m_profile.isSavingEnabled())
        return {};
    // A disk that failed the log may hold the save again; the log is tried first.
    if (cLogManager* logs = getLogManager())
        logs->tryGivenUpAgain();
    cSaveFile::WriteResult result;
    try {
        result = m_profile.writeSave();
    } catch (...) {
        // Only the exit may meet a profile half taken down; the game goes on otherwise.
        result.failure = cSaveFile::WriteFailure::other;
        gameLog("  player profile could not be saved");
    }
    if (!result.written()) {
        // A shared folder unwritable from the start was said then, for every file in it.
        const cFileManager* files = getFileManager();
        if (!files || files->isCommonWritable())
            tell(result);
        if (m_notice && moment != eSaveMoment::exit)
            m_notice->showFailure(result.failure);
    }
    return result;
}

namespace {

// What is on disk after the failure.
std::string outcome(const cSaveFile::WriteResult& result)
{
    if (!result.leftAt.empty())
        return "The unreadable file is left as it is; the progress is kept in \"" + result.leftAt + "\".";
    return result.earlierSave ? "The earlier save is kept." : "There is no earlier save.";
}

} // namespace

void cSaveOwner::tell(const cSaveFile::WriteResult& result) const
{
    const cFileManager* files = getFileManager();
    const std::string path = files ? files->resolvePath(m_profile.getSavePath()).str() : m_profile.getSavePath().str();
    reportToPlayer(cNarrowString("The progress could not be saved in \"" + path +
                                 "\": " + cSaveFile::describe(result.failure) + ". " + outcome(result)));
}

void reportSaveMoment(eSaveMoment moment)
{
    if (cSaveOwner* owner = cSaveOwner::instance())
        owner->onMoment(moment);
}
