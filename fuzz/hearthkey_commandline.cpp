// Command lines: splitting, the entry's option set, and the POSIX character groups.
#include "gameexplorer/cCommandOptions.h"
#include "gameexplorer/gameExplorerEntry.h"
#include "gameexplorer/optionsMemory.h"
#include "gameexplorer/splitCommandLine.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* line = text.c_str();

    int32_t count = 0;
    char** words = splitCommandLine(line, count);
    // The split must give a null-terminated array of at most (length + 2) / 2 words; for example,
    // "a b c" has 5 characters and allows 3 words.
    if (!words || count < 0 || static_cast<size_t>(count) > (std::strlen(line) + 2) / 2 || words[count] != nullptr)
        std::abort();
    for (int32_t i = 0; i < count; ++i) {
        // No word may be longer than the whole line.
        if (std::strlen(words[i]) > std::strlen(line))
            std::abort();
    }
    optionsFree(words);

    bool add = false;
    bool remove = false;
    std::string gexml;
    std::string launch;
    // Any result other than 1 aborts, whatever the text; the four outputs then go to
    // isCommandAccepted.
    if (parseCommandLine(line, add, remove, gexml, launch) != 1)
        std::abort();
    isCommandAccepted(1, add, remove, gexml, launch);

    // A short and a long flag and a value option of each kind are registered, and values are read
    // only after a successful parse.
    cCommandOptions options;
    options.addCharFlag('v');
    options.addCharValueOption('o');
    options.addValueOption("out");
    options.addFlag("all");
    if (options.takeCommandLine(line) && options.parseWords()) {
        options.valueOf("out");
        options.isFlagSet("all");
        options.charValueOf('o');
    }
    return 0;
}
