// Task documents: TinyXML's reading, the UTF-8 decoding of names and paths, and
// the shortcuts they make, which must all land inside the game's task folder.
#include "gameexplorer/guidText.h"
#include "gameexplorer/taskShortcuts.h"
#include "gameexplorer/winshell/cRegistrationStore.h"
#include "platform/text/utf.h"

#include <tinyxml.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
fs::path root;
winshell::cGuid guid;
const char* const kTaskFolder = "drive_c/ProgramData/Microsoft/Windows/GameExplorer/"
                                "{5E5E5E5E-0001-0002-0304-050607080900}";
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Memory-backed when there is such a folder: every run writes and deletes files.
    std::error_code error;
    std::string pattern =
        fs::is_directory("/dev/shm", error) ? "/dev/shm/hearthkey-fuzz-XXXXXX" : "/tmp/hearthkey-fuzz-XXXXXX";
    root = fs::path(mkdtemp(pattern.data())) / "root";
    setenv("HEARTHKEY_ROOT", root.c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(root.parent_path(), ignored);
    });
    parseGuidString(L"{5E5E5E5E-0001-0002-0304-050607080900}", guid);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::u16string units = platform::looseUtf8ToUtf16(text.c_str());
    if (units.size() > platform::countUtf16Units(text.c_str()))
        std::abort();
    platform::looseUtf8ToWide(text);

    TiXmlDocument document;
    parseTaskDocument(document, text);
    const TiXmlElement* top = document.RootElement();
    if (!top)
        return 0;
    const TiXmlElement* play = top->FirstChildElement("PlayTasks");
    const TiXmlElement* support = top->FirstChildElement("SupportTasks");
    size_t tasks = 0;
    for (const TiXmlElement* list : {play, support}) {
        for (const cTaskEntry& task : readTaskList(list, "")) {
            isAllowedTaskName(task.name);
            ++tasks;
        }
    }
    // Making shortcuts touches the disk: only for small documents.
    if (tasks > 8)
        return 0;
    {
        // As a call of the library does: the store opened once for the shortcuts.
        winshell::cRegistrationStore store;
        createTaskShortcuts(store, play, kTaskPlay, "", guid);
        createTaskShortcuts(store, support, kTaskSupport, "Game.exe", guid);
    }
    std::error_code error;
    if (fs::exists(root, error)) {
        for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
             it.increment(error)) {
            // Lexical, so a name the walk meets never makes the check itself throw.
            const std::string relative = it->path().lexically_relative(root).string();
            const bool expected = relative == "journal.txt" || std::string(kTaskFolder).rfind(relative, 0) == 0 ||
                                  relative.rfind(kTaskFolder, 0) == 0;
            if (!expected) {
                std::fprintf(stderr, "file outside the task folder: %s\n", relative.c_str());
                std::abort();
            }
        }
    }
    fs::remove_all(root, error);
    return 0;
}
