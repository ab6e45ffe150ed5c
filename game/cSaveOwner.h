#pragma once
// The one place that has the player's data written. Screens say what happened
// (reportSaveMoment) and never save; the owner writes the save file at those
// moments, gives a log that was given up another try first, and tells the
// player when a write fails: the save notice in the game, a line naming the
// file and the cause on standard error.
#include "engine/base/cSingleton.h"
#include "game/cSaveFile.h"

class cPlayerProfile;
class cSaveNotice;

// optionsKept: OK on the Options page; the settings file is written with the save.
enum class eSaveMoment {
    levelWon,
    purchase,
    miniGameEnd,
    playerCreated,
    playerDeleted,
    playerChosen,
    optionsKept,
    exit
};

class cSaveOwner : public cSingleton<cSaveOwner> {
public:
    // notice may be null: the failure then goes to standard error alone.
    cSaveOwner(cPlayerProfile& profile, cSaveNotice* notice);

    // Writes the save file for that moment; the write's outcome (nothing
    // written and nothing failed when the profile does not save).
    cSaveFile::WriteResult onMoment(eSaveMoment moment);

private:
    void tell(const cSaveFile::WriteResult& result) const;

    cPlayerProfile& m_profile;
    cSaveNotice* m_notice;
};

// Passes the moment to the game's save owner; nothing happens without one.
void reportSaveMoment(eSaveMoment moment);
