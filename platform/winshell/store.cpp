#include "platform/winshell/store.h"

#include "platform/fs/safeFiles.h"

#include <cstdlib>
#include <system_error>

namespace platform::winshell {

namespace fs = std::filesystem;

fs::path storeRoot()
{
    const char* root = std::getenv("HEARTHKEY_ROOT");
    if (root && *root)
        return fs::absolute(fs::path(root)).lexically_normal();
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (data && *data == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : "/tmp") / ".local" / "share";
    }
    return (base / "hearthkey").lexically_normal();
}

bool isInsideRoot(const fs::path& hostPath)
{
    std::error_code error;
    const fs::path root = fs::weakly_canonical(storeRoot(), error);
    if (error)
        return false;
    const fs::path resolved = fs::weakly_canonical(hostPath, error);
    if (error)
        return false;
    auto r = root.begin();
    auto p = resolved.begin();
    for (; r != root.end(); ++r, ++p) {
        if (p == resolved.end() || *p != *r)
            return false;
    }
    return true;
}

void journal(const std::string& line)
{
    const fs::path root = storeRoot();
    std::error_code error;
    fs::create_directories(root, error);
    // A link planted at the journal's name must not carry the lines elsewhere.
    appendToFile((root / "journal.txt").string(), line + '\n');
}

} // namespace platform::winshell
