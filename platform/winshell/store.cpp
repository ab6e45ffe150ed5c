#include "platform/winshell/store.h"

#include "platform/fs/folders.h"
#include "platform/fs/safeFiles.h"
#include "platform/winshell/process.h"
#include "platform/winshell/text.h"

#include <cerrno>
#include <cstdlib>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform::winshell {

namespace fs = std::filesystem;

namespace {

// Where the root belongs; empty without a home folder.
fs::path storeLocation()
{
    fs::path root;
    const char* given = std::getenv("HEARTHKEY_ROOT");
    const char* data = std::getenv("XDG_DATA_HOME");
    if (given && *given) {
        root = fs::absolute(fs::path(given));
    } else if (data && *data == '/') {
        // A relative XDG folder is no folder at all, as for the game's own folders.
        root = fs::path(data) / "hearthkey";
    } else {
        const std::string home = homeFolder();
        if (home.empty())
            return {};
        root = fs::path(home) / ".local" / "share" / "hearthkey";
    }
    root = root.lexically_normal();
    return root.has_filename() ? root : root.parent_path();
}

// Each refusal is said once: every later call of the run fails the same way.
void sayOnce(const std::string& text)
{
    static std::set<std::string> said;
    if (said.insert(text).second)
        messageBox(fromUtf8(text), L"hearthkey");
}

void sayNoHome()
{
    sayOnce("no home folder (HOME is not a full path and the account names none): the registration store has no "
            "place, nothing is registered or removed");
}

// Why the root may not be trusted; empty when it may. The root is this user's own folder,
// no link, closed to others' writes. On the way to it no link is another user's, and every
// folder it lies in is the system's or this user's and closed to others' writes unless
// sticky (as /tmp is): nobody else can put a folder of theirs in its place.
std::string refusal(const fs::path& root)
{
    const uid_t me = ::geteuid();
    struct stat info {};
    if (::lstat(root.c_str(), &info) != 0)
        return "it cannot be read";
    if (S_ISLNK(info.st_mode))
        return "it is a symbolic link";
    if (!S_ISDIR(info.st_mode))
        return "it is not a folder";
    if (info.st_uid != me)
        return "it belongs to another user";
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return "other users may write in it";
    fs::path walked;
    for (const fs::path& part : root.parent_path()) {
        walked /= part;
        if (::lstat(walked.c_str(), &info) != 0)
            return "a folder above it cannot be read";
        if (S_ISLNK(info.st_mode) && info.st_uid != me && info.st_uid != 0)
            return "it is reached through another user's link " + walked.string();
    }
    std::error_code error;
    const fs::path real = fs::canonical(root.parent_path(), error);
    if (error)
        return "a folder above it cannot be read";
    walked.clear();
    for (const fs::path& part : real) {
        walked /= part;
        if (::stat(walked.c_str(), &info) != 0)
            return "a folder above it cannot be read";
        if (info.st_uid != me && info.st_uid != 0)
            return "the folder " + walked.string() + " above it belongs to another user";
        if ((info.st_mode & (S_IWGRP | S_IWOTH)) && !(info.st_mode & S_ISVTX))
            return "other users may write in the folder " + walked.string() + " above it";
    }
    return {};
}

// A root that stands must be trusted. One that does not, and could not be made, holds
// nothing and takes nothing: each write fails on its own, as in a store that cannot be written.
bool usable(const fs::path& root)
{
    struct stat info {};
    if (::lstat(root.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return true;
    const std::string why = refusal(root);
    if (why.empty())
        return true;
    sayOnce("the registration store " + root.string() + " is refused: " + why);
    return false;
}

// The root made where missing (0700 each folder) and checked; empty when refused.
fs::path openedRoot()
{
    const fs::path root = storeLocation();
    if (root.empty()) {
        sayNoHome();
        return {};
    }
    fs::path walked;
    for (const fs::path& part : root) {
        walked /= part;
        ::mkdir(walked.c_str(), 0700);
    }
    return usable(root) ? root : fs::path();
}

} // namespace

fs::path storeRoot()
{
    const fs::path root = storeLocation();
    if (root.empty()) {
        sayNoHome();
        return {};
    }
    return usable(root) ? root : fs::path();
}

bool isInsideRoot(const fs::path& hostPath)
{
    std::error_code error;
    const fs::path opened = openedRoot();
    if (opened.empty())
        return false;
    const fs::path root = fs::weakly_canonical(opened, error);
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

bool makeStoreFolders(const fs::path& folder)
{
    const fs::path root = openedRoot();
    if (root.empty())
        return false;
    const fs::path inside = folder.lexically_normal().lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..")
        return false;
    fs::path walked = root;
    for (const fs::path& part : inside) {
        if (part.empty() || part == ".")
            continue;
        walked /= part;
        if (::mkdir(walked.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    std::error_code error;
    return fs::is_directory(folder, error);
}

void journal(const std::string& line)
{
    const fs::path root = openedRoot();
    if (root.empty())
        return;
    // A link planted at the journal's name must not carry the lines elsewhere.
    appendToFile((root / "journal.txt").string(), line + '\n');
}

} // namespace platform::winshell
