/*
 * Reads a task document, parses it with TinyXML and makes one shell shortcut per task under the
 * game's GUID folder. installGameTasks resolves the document path through the store, reads and
 * depth-checks the file, then hands its PlayTasks and SupportTasks lists to createTaskShortcuts.
 * That numbers the tasks and calls createTaskShortcut for each, which builds <game
 * folder>\<PlayTasks|SupportTasks>\<index>\<name>.lnk, makes the folder and saves the link between
 * COM initialise and uninitialise. A task that fails is said through sayMessage and lowers the
 * result to kFalse or 0 instead of stopping the others.
 */
#include "gameexplorer/taskShortcuts.h"

#include "gameexplorer/boundedFormat.h"
#include "gameexplorer/guidText.h"
#include "gameexplorer/limits.h"
#include "gameexplorer/winshell/cShellLink.h"
#include "gameexplorer/winshell/com.h"
#include "gameexplorer/winshell/shellFolders.h"
#include "gameexplorer/winshell/text.h"
#include "gameexplorer/winshell/windowsPath.h"
#include "platform/fs/safeFiles.h"
#include "platform/text/sayMessage.h"
#include "platform/text/utf.h"

#include <tinyxml.h>

#include <algorithm>

using namespace winshell;

namespace {

std::string textOf(const TiXmlElement* element)
{
    // A missing element and an element without text both give an empty string.
    const char* text = element ? element->GetText() : nullptr;
    return text ? text : "";
}

} // namespace

std::vector<cTaskEntry> readTaskList(const TiXmlElement* list, const std::string& overridePath)
{
    std::vector<cTaskEntry> tasks;
    if (!list)
        return tasks;
    for (const TiXmlElement* task = list->FirstChildElement(); task; task = task->NextSiblingElement()) {
        cTaskEntry entry;
        // A task without a Name element gets an empty name.
        entry.name = platform::looseUtf8ToWide(textOf(task->FirstChildElement("Name")));
        // A task without a Path element keeps an empty path even with an override: the override
        // only replaces paths that exist.
        if (const TiXmlElement* path = task->FirstChildElement("Path"))
            entry.path = platform::looseUtf8ToWide(overridePath.empty() ? textOf(path) : overridePath);
        // Every child element becomes an entry, whatever its tag.
        tasks.push_back(entry);
    }
    return tasks;
}

Status gameTaskFolder(int shellFolder, const cGuid& guid, std::wstring& folder)
{
    std::wstring base;
    // On any failure below, the status is returned and folder is left unchanged.
    Status status = shellFolderPath(shellFolder, base);
    if (failed(status))
        return status;
    wchar_t guidText[kGuidTextLongChars];
    status = writeGuidText(guid, guidText, kGuidTextLongChars);
    if (failed(status))
        return status;
    // Gives <base>\Microsoft\Windows\GameExplorer\<GUID text>; a result longer than
    // kShortcutPathChars fails instead of being cut.
    std::vector<wchar_t> text(kShortcutPathChars);
    status = formatBounded(text.data(), text.size(), L"%s\\Microsoft\\Windows\\GameExplorer\\%s", base, guidText);
    if (!failed(status))
        folder = text.data();
    return status;
}

bool isAllowedTaskName(const std::wstring& name)
{
    // Both slash kinds are refused so the name cannot add a path level below its numbered folder;
    // "." and ".." would name that folder or its parent.
    return name != L"." && name != L".." && name.find_first_of(L"\\/") == std::wstring::npos;
}

Status createTaskShortcut(cRegistrationStore& store, int scope, const cGuid& guid, int taskType, int index,
                          const std::wstring& name, const std::wstring& path, const wchar_t* arguments)
{
    std::wstring gameFolder;
    // Scope 2 uses the per-user local application data; any other scope uses the common
    // application data.
    Status status = gameTaskFolder(scope == 2 ? kFolderLocalAppData : kFolderCommonAppData, guid, gameFolder);
    if (failed(status))
        return status;
    const auto refused = [&name](Status why, const char* words) {
        platform::sayMessage("hearthkey", "the task shortcut \"" + toUtf8(name) + "\" was not made: " + words);
        return why;
    };
    // The name is checked before any folder is made, so a refused name leaves nothing behind.
    if (!isAllowedTaskName(name))
        return refused(kInvalidArg, "its name would leave its folder");

    std::vector<wchar_t> folderBuffer(kShortcutPathChars);
    wchar_t* folder = folderBuffer.data();
    // Example: index 0 of a play list gives <game folder>\PlayTasks\0.
    status = formatBounded(folder, kShortcutPathChars, L"%s\\%s\\%d", gameFolder,
                           taskType == kTaskPlay ? L"PlayTasks" : L"SupportTasks", index);
    if (failed(status))
        return status;
    std::vector<wchar_t> linkBuffer(kShortcutPathChars);
    wchar_t* linkPath = linkBuffer.data();
    status = formatBounded(linkPath, kShortcutPathChars, L"%s\\%s.lnk", folder, name);
    if (failed(status))
        return refused(status, "its path would be too long");
    const auto notMade = [&](Status why, const std::string& words) {
        platform::sayMessage("hearthkey", "the task shortcut " + toUtf8(linkPath) + " was not made: " + words);
        return why;
    };
    std::string why;
    const uint32_t made = shellCreateDirectory(store, folder, &why);
    // A folder that exists already is reused, not an error.
    if (made != kErrorSuccess && made != kErrorAlreadyExists)
        return notMade(statusFromError(made), why.empty() ? "its folder cannot be made" : why);

    // COM is uninitialised below only when this call succeeded, keeping the two balanced.
    const Status init = comInitialize();
    std::unique_ptr<cShellLink> link;
    status = cShellLink::create(store, link);
    if (!failed(status)) {
        link->setDescription(name);
        link->setPath(path);
        if (arguments)
            link->setArguments(arguments);
        std::wstring full;
        size_t fileNameAt = std::wstring::npos;
        // The working directory is the folder part of the resolved target; when resolving fails or
        // the result is too long, none is set and the link is still saved.
        if (fullPathName(store, path, full, fileNameAt) == kErrorSuccess && full.size() < kPathChars)
            link->setWorkingDirectory(fileNameAt == std::wstring::npos ? full : full.substr(0, fileNameAt));
        status = link->save(linkPath, &why);
    }
    if (!failed(init))
        comUninitialize();
    if (failed(status))
        return notMade(status, why.empty() ? "it cannot be saved there" : why);
    return kOk;
}

int createTaskShortcuts(cRegistrationStore& store, const TiXmlElement* list, int taskType, const char* overridePath,
                        const cGuid& guid)
{
    if (!list)
        return 0;
    int index = 0;
    bool all = true;
    // Every task is passed scope 3, so these shortcuts always go under the common application
    // data; an absent override becomes an empty one, which leaves each task's own path.
    for (const cTaskEntry& task : readTaskList(list, overridePath ? overridePath : "")) {
        // A skipped task still uses up its index.
        if (failed(createTaskShortcut(store, 3, guid, taskType, index, task.name, task.path, nullptr)))
            all = false;
        ++index;
    }
    // One failed task turns the result to 0 but does not stop the later tasks.
    return all ? 1 : 0;
}

size_t elementDepth(const std::string& text)
{
    // Counts nesting by scanning tags without parsing, so the limit can be checked before the
    // recursive parser runs.
    size_t depth = 0;
    size_t deepest = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<')
            continue;
        // Comments, declarations and processing instructions open nothing.
        if (text.compare(i, 4, "<!--") == 0) {
            // An unterminated comment gives npos here, which ends the scan at the check below.
            i = text.find("-->", i + 4);
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = text.find("]]>", i + 9);
        } else if (i + 1 < text.size() && (text[i + 1] == '?' || text[i + 1] == '!')) {
            i = text.find('>', i + 2);
        } else if (i + 1 < text.size() && text[i + 1] == '/') {
            // A stray end tag cannot drive depth below zero, where the size_t would wrap.
            depth -= depth > 0 ? 1 : 0;
            i = text.find('>', i + 2);
        } else {
            // A start tag; quoted attribute values may hold '>' or "/>".
            char quote = 0;
            size_t end = i + 1;
            for (; end < text.size(); ++end) {
                const char c = text[end];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            // A start tag ending in "/>" opens nothing; an unterminated one still counts. Example:
            // <a><b/><c></c></a> reaches depth 2.
            if (end >= text.size() || text[end - 1] != '/')
                deepest = std::max(deepest, ++depth);
            // The scan resumes after the tag's '>', which the loop's ++i steps over.
            i = end;
        }
        if (i == std::string::npos)
            break;
    }
    return deepest;
}

bool parseTaskDocument(TiXmlDocument& document, std::string text)
{
    if (elementDepth(text) > kTaskDocumentDepth)
        return false;
    std::string normal;
    normal.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        // CRLF and a lone CR both become one '\n'.
        if (text[i] == '\r') {
            normal.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            normal.push_back(text[i]);
        }
    }
    normal.append(8, '\0');
    document.Parse(normal.data());
    return !document.Error();
}

Status installGameTasks(cRegistrationStore& store, const char* documentPath, const char* overridePath,
                        const cGuid& guid)
{
    if (!documentPath)
        return kInvalidArg;
    std::wstring full;
    size_t fileNameAt = 0;
    const auto unreachable = [documentPath](Status why) {
        platform::sayMessage("hearthkey", "the task document " + std::string(documentPath) +
                                              " cannot be reached from the working folder: no task shortcut is made");
        return why;
    };
    // A nonzero error from resolving the path becomes the returned status, after the message.
    if (const uint32_t error = fullPathName(store, platform::looseUtf8ToWide(documentPath), full, fileNameAt))
        return unreachable(statusFromError(error));
    // Paths of kPathChars characters or more are refused rather than cut.
    if (full.size() >= kPathChars)
        return unreachable(kInsufficientBuffer);
    std::filesystem::path host;
    if (const uint32_t error = hostPathOf(store, full, false, host))
        return unreachable(statusFromError(error));

    // Only a regular file of a sane size: a FIFO would block, a device never end.
    std::string bytes;
    TiXmlDocument document;
    if (!platform::readRegularFile(host.string(), bytes, kTaskDocumentBytes) ||
        !parseTaskDocument(document, std::move(bytes)) || !document.RootElement()) {
        platform::sayMessage("hearthkey", "the task document " + host.string() +
                                              " is no small regular file of well-formed XML: no task shortcut is made");
        // An unreadable or malformed document gives kFalse, not a failure status, so the caller
        // can tell it apart from a refused path.
        return kFalse;
    }
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* play = root->FirstChildElement("PlayTasks");
    const TiXmlElement* support = root->FirstChildElement("SupportTasks");
    bool all = true;
    // The override applies to play tasks only; support tasks get an empty one and keep their own
    // paths.
    if (play && !createTaskShortcuts(store, play, kTaskPlay, overridePath, guid))
        all = false;
    if (support && !createTaskShortcuts(store, support, kTaskSupport, "", guid))
        all = false;
    return all ? kOk : kFalse;
}
