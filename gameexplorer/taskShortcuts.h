#pragma once
// Task shortcuts: one shortcut per task of the task document, filed in numbered
// folders under the game's instance GUID in the application-data folders.
#include "gameexplorer/winshell/guid.h"
#include "gameexplorer/winshell/status.h"

#include "gameexplorer/winshell/cRegistrationStore.h"

#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

constexpr int kTaskPlay = 0;
constexpr int kTaskSupport = 1;

struct cTaskEntry {
    std::wstring name;
    std::wstring path;
};

// The tasks of one list: each child element's "Name" and "Path" texts, decoded
// from UTF-8. A non-empty override replaces every path that exists.
// Parses a task document held in memory. The parser can read a few bytes past
// a multi-byte character cut off at the end of its text, so the text is handed
// over with zero bytes behind it. Line ends become '\n' as a file load does.
bool parseTaskDocument(TiXmlDocument& document, std::string text);

std::vector<cTaskEntry> readTaskList(const TiXmlElement* list, const std::string& overridePath);

// The folder of the game's task shortcuts in a shell folder (kFolderLocalAppData or
// kFolderCommonAppData): <folder>\Microsoft\Windows\GameExplorer\<GUID>.
winshell::Status gameTaskFolder(int shellFolder, const winshell::cGuid& guid, std::wstring& folder);

// A name that stays inside its task folder: no separators, not "." or "..".
bool isAllowedTaskName(const std::wstring& name);

// kOk when every task of the document got its shortcut; kFalse when the document
// could not be read or some task was skipped; a failure when the path is refused.
winshell::Status installGameTasks(winshell::cRegistrationStore& store, const char* documentPath,
                                  const char* overridePath, const winshell::cGuid& guid);

// 1 when every task of the list got its shortcut (also for an empty list), 0 when
// the list is missing or a task was skipped. A skipped task still uses up its index.
int createTaskShortcuts(winshell::cRegistrationStore& store, const TiXmlElement* list, int taskType,
                        const char* overridePath, const winshell::cGuid& guid);

// kInvalidArg for a refused name, kInsufficientBuffer when a path does not fit; a
// folder that cannot be made or a shortcut that cannot be saved fails with its status,
// said on standard error.
winshell::Status createTaskShortcut(winshell::cRegistrationStore& store, int scope, const winshell::cGuid& guid,
                                    int taskType, int index, const std::wstring& name, const std::wstring& path,
                                    const wchar_t* arguments);
