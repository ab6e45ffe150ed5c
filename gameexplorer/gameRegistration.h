#pragma once
// Adding the game to the shell's game list (or, where there is none, to the
// registry list read on a system upgrade) and removing it again.
#include "gameexplorer/winshell/guid.h"
#include "gameexplorer/winshell/status.h"

#include "gameexplorer/winshell/cRegistrationStore.h"

#include <cstddef>
#include <vector>

// Adds the game. A refused access check is kAccessDenied; with no game list, a
// zero GUID is replaced by a new one, success is 39 (the GUID text's characters
// with the terminator), and every failed registry write fails, leaving no key behind.
// A game registered already keeps its registration, whose GUID lands in guid, and
// what it misses is made: the add that made it may have been cut short.
winshell::Status registerGame(winshell::cRegistrationStore& store, const wchar_t* binaryPath,
                              const wchar_t* installFolder, int scope, winshell::cGuid* guid);

// Removes the game from the list, or deletes its upgrade-list keys in both hives.
// A missing or zero GUID is refused (kInvalidArg): it names no game.
winshell::Status unregisterGame(winshell::cRegistrationStore& store, const winshell::cGuid* guid);

// Removes the game-list records of the binary whose instance id is empty, all
// zero or no GUID, and the records that cannot be read at all (without a game list,
// the upgrade lists' keys that cannot be read or name no game): nothing else can clear
// them. The task folders their names point to go first; a folder that stays keeps
// its record. kErrorNotFound as a status when there is none.
winshell::Status unregisterDamagedGame(winshell::cRegistrationStore& store, const wchar_t* binaryPath);

// kOk when a game with this definition binary is registered (its InstanceID,
// when it parses, lands in guid), else kFail.
winshell::Status findGameInstanceId(winshell::cRegistrationStore& store, const wchar_t* binaryPath,
                                    winshell::cGuid* guid);
// Every registration of the binary (a store written before an add registered once may
// hold more than one); kFail when there is none.
winshell::Status findGameInstanceIds(winshell::cRegistrationStore& store, const wchar_t* binaryPath,
                                     std::vector<winshell::cGuid>& ids);

enum class eRemovalWords { failuresOnly, eachSaid };

// Deletes the task folders of the GUID: the local one first, then the shared one,
// whatever the first gave. A folder that stays fails the call and is said; with
// eachSaid, so is each folder removed.
winshell::Status removeGameTaskFolders(winshell::cRegistrationStore& store, const winshell::cGuid& guid,
                                       eRemovalWords words = eRemovalWords::failuresOnly);

// The text as a quoted query string needs it: backslashes and double quotes get a
// backslash before them. kInsufficientBuffer when it does not fit.
winshell::Status escapeQueryText(const wchar_t* text, wchar_t* out, size_t size);
// SELECT * FROM GAME WHERE GDFBinaryPath = "<escaped path>"
winshell::Status formatInstanceQuery(const wchar_t* binaryPath, wchar_t* query, size_t size);
