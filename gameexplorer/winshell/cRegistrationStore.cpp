#include "gameexplorer/winshell/cRegistrationStore.h"

#include "platform/fs/safeFiles.h"
#include "platform/text/sayMessage.h"
#include "platform/text/textParts.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace winshell {

namespace fs = std::filesystem;

namespace {

// As the system's own path lookup allows.
constexpr int kMostLinks = 40;

// Each refusal is said once: every later call of the run fails the same way.
void sayOnce(const std::string& text)
{
    platform::sayMessageOnce("hearthkey", text);
}

std::vector<std::string> splitPath(const std::string& text)
{
    std::vector<std::string> parts;
    platform::forEachPart(std::string_view(text), '/', platform::TrailingPart::none, [&](std::string_view part) {
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
    });
    return parts;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string path;
    for (const std::string& name : names)
        path += "/" + name;
    return path.empty() ? "/" : path;
}

bool othersMayWrite(const struct stat& info)
{
    return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

bool isTrustedOwner(uid_t owner)
{
    return owner == 0 || owner == ::geteuid();
}

std::vector<platform::FolderEntry> entriesOf(int folder)
{
    std::vector<platform::FolderEntry> entries;
    const int listed = ::openat(folder, ".", cRegistrationStore::kFolderFlags);
    if (listed < 0)
        return entries;
    DIR* stream = ::fdopendir(listed);
    if (!stream) {
        ::close(listed);
        return entries;
    }
    while (const dirent* entry = ::readdir(stream)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        entries.push_back({name, S_ISDIR(info.st_mode), S_ISLNK(info.st_mode)});
    }
    ::closedir(stream);
    std::sort(entries.begin(), entries.end(),
              [](const platform::FolderEntry& a, const platform::FolderEntry& b) { return a.name < b.name; });
    return entries;
}

// shown is where the entry is, for why: the first thing that stays and the reason.
bool removeAt(int folder, const std::string& name, const std::string& shown, std::string* why)
{
    const auto stays = [&](const std::string& what) {
        if (why && why->empty())
            *why = what + " stays (" + std::strerror(errno) + ")";
        return false;
    };
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT || stays(shown);
    if (!S_ISDIR(info.st_mode))
        return ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT || stays(shown);
    const cDescriptor inner(::openat(folder, name.c_str(), cRegistrationStore::kFolderFlags));
    if (!inner.isOpen())
        return stays(shown);
    bool all = true;
    for (const platform::FolderEntry& entry : entriesOf(inner.get()))
        all = removeAt(inner.get(), entry.name, shown + "/" + entry.name, why) && all;
    return all && (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT || stays(shown));
}

// Whatever ends in ".tmp" beside the files a call writes was left by a call cut short: no
// other call runs on the store meanwhile (lockRoot), so none of them is still being written.
void clearTemporaries(int folder)
{
    for (const platform::FolderEntry& entry : entriesOf(folder)) {
        const std::string& name = entry.name;
        if (!entry.isFolder && name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0)
            ::unlinkat(folder, name.c_str(), 0);
    }
}

} // namespace

cRegistrationStore::cRegistrationStore()
{
    const char* given = std::getenv("HEARTHKEY_ROOT");
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string text;
    size_t homeParts = 0;
    if (given && *given) {
        text = given;
        // Taken from the working folder it would move with it; an explicit root is
        // never silently replaced by another place either.
        if (text[0] != '/') {
            m_location = text;
            refuse("it is not a full path");
            return;
        }
    } else if (data && *data == '/') {
        // A relative XDG folder is no folder at all, as for the game's own folders.
        text = std::string(data) + "/hearthkey";
    } else {
        const std::string home = platform::homeFolder();
        if (home.empty()) {
            refuseNoHome("HOME is not a full path and the account names none");
            return;
        }
        homeParts = splitPath(home).size();
        text = home + "/.local/share/hearthkey";
    }
    const std::vector<std::string> names = splitPath(text);
    m_location = joined(names);
    for (const std::string& name : names) {
        if (name == "..") {
            m_location = text;
            refuse("its path climbs with \"..\"");
            return;
        }
    }
    if (names.empty()) {
        refuse("it is the top of the file system");
        return;
    }
    std::vector<Part> parts;
    for (size_t i = 0; i < names.size(); ++i)
        parts.push_back({names[i], i < homeParts});
    walk(parts);
}

cRegistrationStore::~cRegistrationStore() = default;

std::filesystem::path cRegistrationStore::location() const
{
    return refused() ? std::filesystem::path() : std::filesystem::path(m_location);
}

// One call at a time on a store: the next call finishes or clears what one cut short left,
// which a call still running must not meet half made. The lock ends with the process,
// however it ends.
void cRegistrationStore::lockRoot()
{
    if (!m_locking || m_locked || !m_root.isOpen())
        return;
    while (::flock(m_root.get(), LOCK_EX) != 0 && errno == EINTR) {}
    m_locked = true;
}

void cRegistrationStore::holdForTheCall()
{
    m_locking = true;
    lockRoot();
}

std::string cRegistrationStore::whyNotOpened(int error, bool isRoot, const std::string& shown, uid_t owner)
{
    if (error == EACCES || error == EPERM) {
        if (!isRoot)
            return "this account may not open the folder " + shown + " above it";
        return owner != ::geteuid() ? "it belongs to another user, who keeps it closed to this account"
                                    : "this account may not open it";
    }
    if (error == ENOENT || error == ENOTDIR || error == ELOOP)
        return isRoot ? "it changed while it was checked" : "a folder above it changed while it was checked";
    return (isRoot ? "it cannot be opened (" : "the folder " + shown + " above it cannot be opened (") +
           std::string(std::strerror(error)) + ")";
}

void cRegistrationStore::refuse(const std::string& why)
{
    m_state = eState::refused;
    m_root.reset();
    m_deepest.reset();
    sayOnce("the registration store " + m_location + " is refused: " + why);
}

void cRegistrationStore::refuseNoHome(const std::string& why)
{
    m_state = eState::refused;
    sayOnce("no home folder (" + why + "): the registration store has no place, nothing is registered or removed");
}

// Folders above the root: the system's or this user's, closed to others' writes unless
// sticky (as /tmp is, where nobody may move another's entry): nobody else can put a
// folder of theirs in the root's place.
bool cRegistrationStore::isTrustedAbove(int folder, const std::string& shown)
{
    struct stat info {};
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) {
        refuse("a folder above it cannot be read");
        return false;
    }
    if (!isTrustedOwner(info.st_uid)) {
        refuse("the folder " + shown + " above it belongs to another user");
        return false;
    }
    if (othersMayWrite(info) && !(info.st_mode & S_ISVTX)) {
        refuse("other users may write in the folder " + shown + " above it");
        return false;
    }
    return true;
}

// The root: this user's own folder, closed to others.
bool cRegistrationStore::isTrustedRoot(int folder)
{
    struct stat info {};
    struct stat top {};
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) {
        refuse("it is not a folder");
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        refuse("it belongs to another user");
        return false;
    }
    if (othersMayWrite(info)) {
        refuse("other users may write in it");
        return false;
    }
    if (::stat("/", &top) == 0 && top.st_dev == info.st_dev && top.st_ino == info.st_ino) {
        refuse("it is the top of the file system");
        return false;
    }
    return true;
}

// Each folder is opened relative to the one above, checked on its descriptor. A link
// above the root is followed only when its owner could have put the folder there
// anyway (the system or this user); its target is walked the same way.
struct cRegistrationStore::cWalk {
    // Opened and checked so far, "/" first, and their names below it.
    std::vector<cDescriptor> folders;
    std::vector<std::string> names;
    std::deque<Part> pending;
    int links = 0;
};

void cRegistrationStore::walk(const std::vector<Part>& parts)
{
    cWalk walk;
    walk.folders.emplace_back(::open("/", kFolderFlags));
    if (!walk.folders.back().isOpen() || !isTrustedAbove(walk.folders.back().get(), "/"))
        return;
    walk.pending.assign(parts.begin(), parts.end());
    while (!walk.pending.empty()) {
        const Part part = walk.pending.front();
        walk.pending.pop_front();
        if (stepInto(walk, part) == eStep::done)
            return;
    }
}

// One name of the path: ".." climbs, a link is followed when it may be, a missing name
// ends the walk there, and a folder is opened and checked, the root last of all.
cRegistrationStore::eStep cRegistrationStore::stepInto(cWalk& walk, const Part& part)
{
    if (part.name == "..") {
        if (walk.folders.size() > 1) {
            walk.folders.pop_back();
            walk.names.pop_back();
        }
        return eStep::next;
    }
    const bool isRoot = walk.pending.empty();
    const int above = walk.folders.back().get();
    walk.names.push_back(part.name);
    const std::string shown = joined(walk.names);
    walk.names.pop_back();
    struct stat info {};
    if (::fstatat(above, part.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return noteMissing(walk, part, shown);
        refuse(isRoot ? "it cannot be read" : "a folder above it cannot be read");
        return eStep::done;
    }
    if (S_ISLNK(info.st_mode)) {
        if (isRoot)
            refuse("it is a symbolic link");
        else if (!isTrustedOwner(info.st_uid))
            refuse("it is reached through another user's link " + shown);
        else
            return followLink(walk, part);
        return eStep::done;
    }
    if (!S_ISDIR(info.st_mode)) {
        // Nothing can be made below a file: every write fails as in a read-only store.
        if (isRoot)
            refuse("it is not a folder");
        else
            cannotMake(shown + " is " + platform::entryKindAt(above, part.name) + ", not a folder");
        return eStep::done;
    }
    cDescriptor folder(::openat(above, part.name.c_str(), kFolderFlags));
    if (!folder.isOpen()) {
        refuse(whyNotOpened(errno, isRoot, shown, info.st_uid));
        return eStep::done;
    }
    if (isRoot) {
        if (isTrustedRoot(folder.get())) {
            m_root = std::move(folder);
            m_state = eState::open;
            lockRoot();
        }
        return eStep::done;
    }
    if (!isTrustedAbove(folder.get(), shown))
        return eStep::done;
    walk.folders.push_back(std::move(folder));
    walk.names.push_back(part.name);
    return eStep::next;
}

// The deepest folder that stands and the names below it, made on the first write. A
// missing part of the home folder is no store at all.
cRegistrationStore::eStep cRegistrationStore::noteMissing(cWalk& walk, const Part& part, const std::string& shown)
{
    if (part.inHome) {
        refuseNoHome(shown + " does not exist");
        return eStep::done;
    }
    m_missing = {part.name};
    for (const Part& rest : walk.pending) {
        if (rest.name == "..") {
            cannotMake("its path climbs with \"..\" below the missing " + shown);
            return eStep::done;
        }
        m_missing.push_back(rest.name);
    }
    m_deepest = std::move(walk.folders.back());
    m_deepestPath = joined(walk.names);
    m_state = eState::missing;
    return eStep::done;
}

// The link's target takes its place in what is still to walk, from "/" again when it is
// a full path.
cRegistrationStore::eStep cRegistrationStore::followLink(cWalk& walk, const Part& part)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(walk.folders.back().get(), part.name.c_str(), target, sizeof target);
    if (++walk.links > kMostLinks || length <= 0 || static_cast<size_t>(length) >= sizeof target) {
        refuse("a folder above it cannot be read");
        return eStep::done;
    }
    const std::string text(target, static_cast<size_t>(length));
    const std::vector<std::string> inTarget = splitPath(text);
    for (auto it = inTarget.rbegin(); it != inTarget.rend(); ++it)
        walk.pending.push_front({*it, part.inHome});
    if (text[0] == '/') {
        walk.folders.resize(1);
        walk.names.clear();
    }
    return eStep::next;
}

// The missing folders down to the root, each made in the checked one above and
// checked again once opened: whatever stood there first is refused, never followed.
bool cRegistrationStore::makeMissing()
{
    while (!m_missing.empty()) {
        const std::string name = m_missing.front();
        const bool isRoot = m_missing.size() == 1;
        if (::mkdirat(m_deepest.get(), name.c_str(), 0700) != 0 && errno != EEXIST) {
            cannotMake(whyNotWritten(m_deepestPath, errno));
            return false;
        }
        const std::string shown = (m_deepestPath == "/" ? "" : m_deepestPath) + "/" + name;
        cDescriptor folder(::openat(m_deepest.get(), name.c_str(), kFolderFlags));
        if (!folder.isOpen()) {
            if (errno == ELOOP)
                refuse(isRoot ? "it is a symbolic link" : "a link was put in place of a folder above it");
            else if (errno == ENOTDIR && !isRoot)
                cannotMake(shown + " is " + platform::entryKindAt(m_deepest.get(), name) + ", not a folder");
            else
                refuse(whyNotOpened(errno, isRoot, shown, ::geteuid()));
            return false;
        }
        if (isRoot) {
            if (!isTrustedRoot(folder.get()))
                return false;
            m_root = std::move(folder);
            m_deepest.reset();
            m_missing.clear();
            m_state = eState::open;
            lockRoot();
            return true;
        }
        if (!isTrustedAbove(folder.get(), shown))
            return false;
        m_deepest = std::move(folder);
        m_deepestPath = shown;
        m_missing.erase(m_missing.begin());
    }
    return false;
}

cDescriptor cRegistrationStore::openFolder(const std::filesystem::path& inside, bool make, std::string* why)
{
    if (m_state == eState::missing && make)
        makeMissing();
    if (m_state != eState::open) {
        // Missing or impossible to make, nothing stands there to be read; writes say so.
        if (why && refused())
            *why = "the store " + m_location + " is refused";
        else if (why && make && m_state == eState::unwritable)
            *why = "the store " + m_location + " cannot be made: " + m_cannotMake;
        return {};
    }
    cDescriptor here(::fcntl(m_root.get(), F_DUPFD_CLOEXEC, 0));
    std::string shown = m_location;
    for (const auto& part : inside) {
        const std::string name = part.string();
        if (name.empty() || name == "." || name == "/")
            continue;
        if (name == ".." || !here.isOpen())
            return {};
        shown += "/" + name;
        cDescriptor next(::openat(here.get(), name.c_str(), kFolderFlags));
        if (!next.isOpen() && make && errno == ENOENT) {
            if (::mkdirat(here.get(), name.c_str(), 0700) != 0 && errno != EEXIST) {
                if (why)
                    *why = whyNotWritten(shown.substr(0, shown.size() - name.size() - 1), errno);
                return {};
            }
            next = cDescriptor(::openat(here.get(), name.c_str(), kFolderFlags));
        }
        if (!next.isOpen()) {
            const int error = errno;
            if (why && error != ENOENT) {
                const std::string kind = platform::entryKindAt(here.get(), name);
                *why = kind == "a folder" ? shown + " cannot be opened (" + std::strerror(error) + ")"
                                          : shown + " is " + kind + ", not a folder (not followed)";
            } else if (why && make) {
                *why = shown + " cannot be made";
            }
            return {};
        }
        here = std::move(next);
    }
    return here;
}

// The folder that holds a path inside the store, and the path's own name.
struct cRegistrationStore::cPlace {
    cDescriptor folder;
    std::string name;
};

bool cRegistrationStore::insideOf(const fs::path& host, fs::path& inside) const
{
    const fs::path root = location();
    if (root.empty() || !host.is_absolute())
        return false;
    inside = host.lexically_normal().lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..")
        return false;
    if (inside == ".")
        inside.clear();
    return true;
}

bool cRegistrationStore::placeOf(const fs::path& host, bool makeRoot, cPlace& place, std::string* why)
{
    fs::path inside;
    if (!insideOf(host, inside) || inside.empty())
        return false;
    place.folder = openFolder(inside.parent_path(), makeRoot && inside.parent_path().empty(), why);
    place.name = inside.filename().string();
    return place.folder.isOpen() && !place.name.empty() && place.name != "." && place.name != "..";
}

std::string cRegistrationStore::shownPath(const fs::path& host) const
{
    fs::path inside;
    return insideOf(host, inside) ? (location() / inside).lexically_normal().string() : host.string();
}

bool cRegistrationStore::isInside(const fs::path& hostPath)
{
    fs::path inside;
    if (!insideOf(hostPath, inside))
        return false;
    // A root still to be made holds no link yet.
    cDescriptor here = openFolder({}, false);
    if (!here.isOpen())
        return !refused();
    for (const auto& part : inside) {
        struct stat info {};
        if (::fstatat(here.get(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return true;
        if (S_ISLNK(info.st_mode))
            return false;
        if (!S_ISDIR(info.st_mode))
            return true;
        here = cDescriptor(::openat(here.get(), part.c_str(), kFolderFlags));
        if (!here.isOpen())
            return false;
    }
    return true;
}

bool cRegistrationStore::makeFolders(const fs::path& folder, std::string* why)
{
    fs::path inside;
    return insideOf(folder, inside) && openFolder(inside, true, why).isOpen();
}

eStoreEntry cRegistrationStore::entry(const fs::path& hostPath, std::string* why)
{
    fs::path inside;
    if (insideOf(hostPath, inside) && inside.empty())
        return isOpen() ? eStoreEntry::folder : eStoreEntry::none;
    std::string blocked;
    cPlace place;
    if (!placeOf(hostPath, false, place, &blocked)) {
        if (blocked.empty())
            return eStoreEntry::none;
        if (why)
            *why = blocked;
        return eStoreEntry::unreachable;
    }
    struct stat info {};
    if (::fstatat(place.folder.get(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return eStoreEntry::none;
    if (S_ISREG(info.st_mode))
        return eStoreEntry::file;
    if (S_ISDIR(info.st_mode))
        return eStoreEntry::folder;
    if (why)
        *why = shownPath(hostPath) + " is " + platform::entryKindAt(place.folder.get(), place.name);
    return eStoreEntry::other;
}

bool cRegistrationStore::writeFile(const fs::path& file, const std::string& bytes, std::string* why)
{
    cPlace place;
    std::string blocked;
    if (!placeOf(file, true, place, &blocked)) {
        if (why)
            *why = blocked.empty() ? shownPath(file.parent_path()) + " does not exist" : blocked;
        return false;
    }
    clearTemporaries(place.folder.get());
    // Whole or not at all: a full disk or a size limit leaves the old file, or none.
    if (platform::replaceFileAt(place.folder.get(), place.name, bytes.data(), bytes.size()))
        return true;
    if (why) {
        const int error = errno;
        const std::string shown = shownPath(file);
        *why = error == EISDIR || error == ENOTEMPTY ? shown + " is a folder"
                                                     : whyNotWritten(shownPath(file.parent_path()), error);
    }
    return false;
}

bool cRegistrationStore::readFile(const fs::path& file, std::string& bytes, uint64_t maxSize, std::string* why)
{
    cPlace place;
    if (!placeOf(file, false, place, why))
        return false;
    // A second name may be a file outside the store: refused as a link is.
    return platform::readRegularFileAt(place.folder.get(), place.name, bytes, maxSize, platform::eLinks::onlyName, why);
}

bool cRegistrationStore::removeEntry(const fs::path& hostPath, std::string* why)
{
    cPlace place;
    if (!placeOf(hostPath, false, place, why)) {
        if (why && why->empty())
            *why = shownPath(hostPath) + " cannot be reached";
        return false;
    }
    clearTemporaries(place.folder.get());
    return removeAt(place.folder.get(), place.name, shownPath(hostPath), why);
}

bool cRegistrationStore::readFolder(const fs::path& folder, std::vector<platform::FolderEntry>& entries,
                                    std::string* why)
{
    entries.clear();
    fs::path inside;
    if (!insideOf(folder, inside))
        return false;
    std::string blocked;
    const cDescriptor opened = openFolder(inside, false, &blocked);
    if (!opened.isOpen()) {
        if (why)
            *why = blocked;
        return blocked.empty();
    }
    entries = entriesOf(opened.get());
    return true;
}

std::vector<platform::FolderEntry> cRegistrationStore::folderEntries(const fs::path& folder)
{
    std::vector<platform::FolderEntry> entries;
    readFolder(folder, entries);
    return entries;
}

bool cRegistrationStore::journal(const std::string& line)
{
    std::string why;
    const cDescriptor root = openFolder({}, true, &why);
    // A link planted at the journal's name, or a second name of a file elsewhere, must
    // not carry the lines out of the store.
    if (root.isOpen() &&
        platform::appendToFileAt(root.get(), "journal.txt", line + '\n', platform::eLinks::onlyName, &why))
        return true;
    static bool said = false;
    if (!said) {
        said = true;
        platform::sayMessage("hearthkey", "the journal " + location().string() + "/journal.txt cannot be written: " +
                                              why + "; the changes are made but not recorded there");
    }
    return false;
}

std::string cRegistrationStore::whyNotWritten(const std::string& folder, int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return folder + " is not writable by this account";
    case EROFS: return folder + " is on a read-only file system";
    case ENOSPC:
    case EDQUOT: return "the disk holding " + folder + " is full";
    case EFBIG: return "a file-size limit stops writes in " + folder;
    case ELOOP: return "a symbolic link stands in " + folder + " (not followed)";
    default: return folder + " refused the write (" + std::strerror(error) + ")";
    }
}

void cRegistrationStore::cannotMake(const std::string& why)
{
    m_state = eState::unwritable;
    m_cannotMake = why;
}

} // namespace winshell
