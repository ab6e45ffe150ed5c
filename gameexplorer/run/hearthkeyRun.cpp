// Stands in for the installer: loads libhearthkey.so from beside this program
// and calls its entry, which reads this process's command line.
#include "gameexplorer/winshell/status.h"

#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using namespace winshell;

// What the library's statuses mean for whoever runs the installer; the library says
// the particulars (which file, which folder) before it returns.
const char* failureWords(Status status)
{
    switch (status) {
    case statusFromError(kErrorAlreadyExists): return "the game is already registered";
    case statusFromError(kErrorNotFound): return "the game is not registered";
    case statusFromError(kErrorFileCorrupt): return "the store holds a record that cannot be read";
    case statusFromError(kErrorWriteFault): return "a file of the store was not written";
    case kAccessDenied: return "the store refused a step";
    case statusFromError(kErrorPathNotFound): return "a folder of the store cannot be made";
    case kInvalidArg: return "the command or a value is not valid";
    case kInsufficientBuffer: return "a path is too long";
    case kOutOfMemory: return "out of memory";
    case kFail: return "the game list refused the change";
    default: return "an unexpected failure";
    }
}

} // namespace

int main()
{
    // Under a file-size limit the words below may go to a file as well: a write that fails
    // must not end this program before it says why.
    std::signal(SIGXFSZ, SIG_IGN);
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0) {
        std::fprintf(stderr, "hearthkey-run: cannot find its own folder\n");
        return 1;
    }
    self[length] = '\0';
    std::string library(self);
    library = library.substr(0, library.rfind('/') + 1) + "libhearthkey.so";

    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "hearthkey-run: %s\n", dlerror());
        return 1;
    }
    using Entry = int32_t (*)(void*, void*, const char*, int32_t);
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "GameExplorer"));
    if (!entry) {
        std::fprintf(stderr, "hearthkey-run: %s\n", dlerror());
        dlclose(handle);
        return 1;
    }
    const int32_t status = entry(nullptr, nullptr, nullptr, 0);
    dlclose(handle);
    if (status < 0) {
        std::fprintf(stderr, "hearthkey-run: failed: %s (status 0x%08X)\n", failureWords(status),
                     static_cast<unsigned>(status));
        return 1;
    }
    if (status > 0) {
        std::fprintf(stderr, "hearthkey-run: the game was added, but not every task shortcut was made\n");
        return 2;
    }
    return 0;
}
