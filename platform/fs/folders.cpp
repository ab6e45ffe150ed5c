/*
 * Finds, lists and makes folders and works out paths on a POSIX system. The application-data roots
 * come from rootFolder: an override variable names the root itself, otherwise xdgFolder gives an
 * XDG folder, which falls back to a place below homeFolder. homeFolder asks HOME first, then the
 * account lookup, and setAccountHomeSource can replace that lookup through the function held by
 * accountHomeSource. matchCase walks a relative path one component at a time and uses listFolder
 * to find another letter case where a component is missing. The other functions each wrap one
 * system call and report failure as false or an empty result instead of throwing.
 */
#include "platform/fs/folders.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string environment(const char* name)
{
    // An unset variable and one set to the empty string both give the empty string, so callers
    // cannot tell them apart.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string withSlash(std::string path)
{
    // A slash is added only when one is missing, so "a" becomes "a/" and "a/" stays as it is; an
    // empty path becomes "/".
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    return path;
}

bool isAbsolute(const std::string& path)
{
    // Only a leading '/' counts, so an empty path, which is what an unset variable gives, is never
    // absolute.
    return !path.empty() && path[0] == '/';
}

// A relative XDG folder is no folder at all (the standard says to ignore it);
// without one the standard place below the home folder. Empty without a home.
std::string xdgFolder(const char* variable, const char* fallbackBelowHome)
{
    std::string folder = environment(variable);
    if (!isAbsolute(folder)) {
        const std::string home = homeFolder();
        // With a home of "/home/u" and the fallback ".config", this gives "/home/u/.config";
        // without a home the result stays empty.
        folder = home.empty() ? std::string() : withSlash(home) + fallbackBelowHome;
    }
    // Trailing slashes are trimmed but a lone "/" is kept, so "/x//" becomes "/x" and rootFolder
    // can add exactly one '/'.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string rootFolder(const char* overrideVariable, const char* xdgVariable, const char* fallback,
                       const std::string& appFolder)
{
    const std::string given = environment(overrideVariable);
    // An override is taken as written, relative or not; it only gets a trailing slash, and
    // appFolder is not added to it.
    if (!given.empty())
        return withSlash(given);
    const std::string folder = xdgFolder(xdgVariable, fallback);
    // For example, an XDG folder "/x" and appFolder "game" give "/x/game/".
    return folder.empty() ? std::string() : folder + "/" + appFolder + "/";
}

bool sameLetters(const std::string& a, const std::string& b)
{
    // Case is folded byte by byte with std::tolower, and names of different lengths never match.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string passwordDatabaseHome()
{
    // sysconf may answer -1 when there is no fixed limit; 16384 bytes are tried then.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r answers ERANGE when the buffer is too small; the buffer then doubles (16384,
    // 32768, ...) and stops growing at 1048576 bytes.
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (size_t{1} << 20))
        buffer.resize(buffer.size() * 2);
    // found stays null when there is no entry or the lookup failed, and the result is then empty.
    return found && found->pw_dir ? std::string(found->pw_dir) : std::string();
}

std::function<std::string()>& accountHomeSource()
{
    static std::function<std::string()> source;
    return source;
}

} // namespace

std::vector<FolderEntry> listFolder(const std::string& path)
{
    std::vector<FolderEntry> entries;
    std::error_code error;
    // An empty path lists the working folder; the error_code forms keep filesystem errors from
    // throwing.
    std::filesystem::directory_iterator it(path.empty() ? std::string(".") : path, error);
    if (error)
        return entries;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        // An error while advancing ends the listing early, and the entries read so far are kept.
        if (error)
            break;
        std::error_code typeError;
        // A type that cannot be read shows up as false, and the entry is still listed.
        entries.push_back({it->path().filename().string(), it->is_directory(typeError), it->is_symlink(typeError)});
    }
    // Names compare as bytes, so "B" sorts before "a".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

bool fileIdentity(const std::string& path, FileIdentity& identity)
{
    struct stat info {};
    // stat follows links, so a link and its target give the same identity.
    if (::stat(path.empty() ? "." : path.c_str(), &info) != 0)
        return false;
    identity.device = static_cast<uint64_t>(info.st_dev);
    identity.inode = static_cast<uint64_t>(info.st_ino);
    return true;
}

bool createFolder(const std::string& path)
{
    // mkdir fails with EEXIST on a folder that already exists, so false covers that case too.
    if (path.empty() || ::mkdir(path.c_str(), 0700) != 0)
        return false;
    // Exactly 0700 whatever the umask; the folder just made, never a link put in its place.
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // When the reopen fails, the folder still exists with the umask's mode and true is returned.
    if (folder >= 0) {
        ::fchmod(folder, 0700);
        ::close(folder);
    }
    return true;
}

bool isWritableFolder(const std::string& path)
{
    struct stat info {};
    // access checks the real user ids, not the effective ones; creating an entry in a folder needs
    // both W_OK and X_OK.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(path.c_str(), W_OK | X_OK) == 0;
}

void setAccountHomeSource(std::function<std::string()> source)
{
    accountHomeSource() = std::move(source);
}

std::string homeFolder()
{
    const std::string home = environment("HOME");
    if (isAbsolute(home))
        return home;
    // Started without a login's environment (a service, env -i): the account's own.
    const std::string account = accountHomeSource() ? accountHomeSource()() : passwordDatabaseHome();
    // The account's answer, from the replacement or from the real lookup, must also be absolute.
    return isAbsolute(account) ? account : std::string();
}

std::string userRootFolder(const std::string& appFolder)
{
    return rootFolder("OVENRUSH_USER_DIR", "XDG_CONFIG_HOME", ".config", appFolder);
}

std::string commonRootFolder(const std::string& appFolder)
{
    return rootFolder("OVENRUSH_COMMON_DIR", "XDG_DATA_HOME", ".local/share", appFolder);
}

std::string dataFolder(const std::string& given)
{
    const std::string fromEnvironment = environment("OVENRUSH_DATA_DIR");
    // The override comes back unchanged here; no trailing slash is added, unlike the roots.
    return fromEnvironment.empty() ? given : fromEnvironment;
}

std::string fullPath(const std::string& path)
{
    std::error_code error;
    // std::filesystem::absolute neither resolves links nor checks that the path exists; on an
    // error the path comes back unchanged.
    std::filesystem::path absolute = std::filesystem::absolute(path.empty() ? std::string(".") : path, error);
    if (error)
        return path;
    // lexically_normal drops "." and folds "x/.." pairs, so "/a/./b/../c" gives "/a/c".
    std::string normal = absolute.lexically_normal().string();
    if (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        normal = withSlash(normal);
    return normal;
}

std::string matchCase(const std::string& base, const std::string& relative)
{
    // base is prefixed exactly as written and each component is looked up as result + part, so
    // base is expected to be empty or to end in '/'.
    std::string result = base;
    bool matching = true;
    size_t start = 0;
    // The <= makes one more pass after a trailing separator, so "a/" yields an empty last
    // component and keeps its '/'.
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = relative.size();
        std::string part = relative.substr(start, end - start);
        // Once a component exists in no case, matching stays false and every later component is
        // copied as written, since its folder cannot exist.
        if (matching && !part.empty() && part != "." && part != "..") {
            struct stat info {};
            const std::string folder = result.empty() ? std::string(".") : result;
            // lstat does not follow links, so a dangling link still counts as existing as written.
            if (::lstat((result + part).c_str(), &info) != 0) {
                matching = false;
                // Because listFolder sorts by name, with "Data" and "data" both present a missing
                // "DATA" becomes "Data".
                for (const FolderEntry& entry : listFolder(folder)) {
                    if (sameLetters(entry.name, part)) {
                        part = entry.name;
                        matching = true;
                        break;
                    }
                }
            }
        }
        result += part;
        // Every separator, '\' included, is written out as '/'.
        if (end < relative.size())
            result.push_back('/');
        start = end + 1;
    }
    return result;
}

bool replaceFile(const std::string& from, const std::string& to)
{
    // rename replaces an existing target in one step, but only within one file system; across file
    // systems it fails with EXDEV.
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string programFolder()
{
    std::error_code error;
    // /proc/self/exe is the Linux link to the running executable.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !self.has_parent_path())
        return {};
    return self.parent_path().string() + "/";
}

} // namespace platform
