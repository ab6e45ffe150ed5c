// Stands in for the installer: loads libhearthkey.so from beside this program
// and calls its entry, which reads this process's command line.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

int main()
{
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
        // A write fault is what a read-only or full store gives; say what to look at.
        constexpr uint32_t writeFault = 0x8007001D;
        if (static_cast<uint32_t>(status) == writeFault)
            std::fprintf(stderr, "hearthkey-run: failed: the store%s%s cannot be written (read-only or full)\n",
                         std::getenv("HEARTHKEY_ROOT") ? " " : "",
                         std::getenv("HEARTHKEY_ROOT") ? std::getenv("HEARTHKEY_ROOT") : "");
        else
            std::fprintf(stderr, "hearthkey-run: failed (status 0x%08X)\n", static_cast<unsigned>(status));
        return 1;
    }
    if (status > 0) {
        std::fprintf(stderr, "hearthkey-run: the game was added, but not every task shortcut was made\n");
        return 2;
    }
    return 0;
}
