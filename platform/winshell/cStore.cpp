/*
 * Finds the registration store's root from HEARTHKEY_ROOT, XDG_DATA_HOME or the home folder, and
 * checks every folder from / down to it by descriptor, so that later reads and writes go relative
 * to an open root instead of a path. The constructor resolves the path and calls walk, which sets
 * the state: open with m_root held, missing with the deepest standing folder and the names still
 * to make, unwritable, or refused. makeMissing runs only when openFolder is asked to make, and
 * builds the rest of the chain under the same checks. The first cStore constructed becomes the
 * active one until it is destroyed, and each refusal message is printed at most once per process.
 */
#include "platform/winshell/cStore.h"

#include "platform/fs/folders.h"
#include "platform/text/sayMessage.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>

namespace platform::winshell {

namespace {

// As the system's own path lookup allows.
constexpr int kMostLinks = 40;

// The first live store; stores made while it lives never replace it.
cStore* g_active = nullptr;

// Each refusal is said once: every later call of the run fails the same way.
void sayOnce(const std::string& text)
{
    // Static, so a given text is said once per process, whichever store refuses.
    static std::set<std::string> said;
    if (said.insert(text).second)
        sayMessage("hearthkey", text);
}

// Splits on '/', dropping empty and "." parts but keeping "..". The loop runs until start passes
// the size, so a trailing part is kept; e.g. "/a//./b/" gives a, b.
std::vector<std::string> splitPath(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// An empty list gives "/", so the top of the file system still prints as a path.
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
    // Root (uid 0) or the effective user of this process.
    return owner == 0 || owner == ::geteuid();
}

} // namespace

cStore::cStore()
{
    if (!g_active)
        g_active = this;
    // HEARTHKEY_ROOT wins when it is set and not empty; otherwise XDG_DATA_HOME if it is absolute;
    // otherwise the home folder.
    const char* given = std::getenv("HEARTHKEY_ROOT");
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string text;
    // How many leading parts belong to the home folder; walk treats a missing one as no home
    // instead of a folder to make.
    size_t homeParts = 0;
    if (given && *given) {
        text = given;
        // Taken from the working folder it would move with it; an explicit root is
        // never silently replaced by another place either.
        if (text[0] != '/') {
            // The raw text is kept so that the message shows what was set.
            m_location = text;
            refuse("it is not a full path");
            return;
        }
    } else if (data && *data == '/') {
        // A relative XDG folder is no folder at all, as for the game's own folders.
        text = std::string(data) + "/hearthkey";
    } else {
        const std::string home = homeFolder();
        if (home.empty()) {
            refuseNoHome("HOME is not a full path and the account names none");
            return;
        }
        // Counted after splitting, so "//home/./u" counts 2 parts, just as "/home/u" does.
        homeParts = splitPath(home).size();
        text = home + "/.local/share/hearthkey";
    }
    const std::vector<std::string> names = splitPath(text);
    // Normalised first so that messages and location() show the cleaned path; the "..", case below
    // puts the raw text back.
    m_location = joined(names);
    // Any ".." refuses the store, so the ".." handling in walk only ever sees parts that come from
    // link targets.
    for (const std::string& name : names) {
        if (name == "..") {
            m_location = text;
            refuse("its path climbs with \"..\"");
            return;
        }
    }
    // e.g. HEARTHKEY_ROOT set to "/" or "/./" splits into nothing.
    if (names.empty()) {
        refuse("it is the top of the file system");
        return;
    }
    std::vector<Part> parts;
    // Only the first homeParts names are flagged; the hearthkey folders below the home may be made
    // later.
    for (size_t i = 0; i < names.size(); ++i)
        parts.push_back({names[i], i < homeParts});
    walk(parts);
}

cStore::~cStore()
{
    if (g_active == this)
        g_active = nullptr;
}

cStore* cStore::active()
{
    return g_active;
}

std::filesystem::path cStore::location() const
{
    // A refused store reports an empty path, which insideOf in store.cpp treats as no store at
    // all.
    return refused() ? std::filesystem::path() : std::filesystem::path(m_location);
}

void cStore::refuse(const std::string& why)
{
    // Both descriptors are released so that no later call reads or writes through a folder opened
    // before the refusal.
    m_state = eState::refused;
    m_root.reset();
    m_deepest.reset();
    sayOnce("the registration store " + m_location + " is refused: " + why);
}

void cStore::refuseNoHome(const std::string& why)
{
    // Unlike refuse, the descriptors are not reset: both callers run before walk has stored any
    // descriptor in m_root or m_deepest.
    m_state = eState::refused;
    sayOnce("no home folder (" + why + "): the registration store has no place, nothing is registered or removed");
}

// Folders above the root: the system's or this user's, closed to others' writes unless
// sticky (as /tmp is, where nobody may move another's entry): nobody else can put a
// folder of theirs in the root's place.
bool cStore::isTrustedAbove(int folder, const std::string& shown)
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
    // Group or world write is accepted only together with the sticky bit; e.g. mode 1777 passes,
    // 0777 and 0775 fail.
    if (othersMayWrite(info) && !(info.st_mode & S_ISVTX)) {
        refuse("other users may write in the folder " + shown + " above it");
        return false;
    }
    return true;
}

// The root: this user's own folder, closed to others.
bool cStore::isTrustedRoot(int folder)
{
    struct stat info {};
    struct stat top {};
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) {
        refuse("it is not a folder");
        return false;
    }
    // Stricter than above: a folder owned by root (uid 0) is not enough, it must belong to the
    // effective user.
    if (info.st_uid != ::geteuid()) {
        refuse("it belongs to another user");
        return false;
    }
    // No sticky exception here, unlike the folders above.
    if (othersMayWrite(info)) {
        refuse("other users may write in it");
        return false;
    }
    // Compared by device and inode, so a root that reaches / under another spelling is still
    // caught; if stat of / fails, this check is skipped.
    if (::stat("/", &top) == 0 && top.st_dev == info.st_dev && top.st_ino == info.st_ino) {
        refuse("it is the top of the file system");
        return false;
    }
    return true;
}

// Each folder is opened relative to the one above, checked on its descriptor. A link
// above the root is followed only when its owner could have put the folder there
// anyway (the system or this user); its target is walked the same way.
void cStore::walk(const std::vector<Part>& parts)
{
    // folders holds the open chain from / downward, and names holds the matching parts for
    // messages; they grow and shrink together, with folders one longer for /.
    std::vector<cDescriptor> folders;
    std::vector<std::string> names;
    folders.emplace_back(::open("/", kFolderFlags));
    if (!folders.back().isOpen() || !isTrustedAbove(folders.back().get(), "/"))
        return;
    // A deque, so that a link's target parts can be spliced in at the front, ahead of the parts
    // that remain.
    std::deque<Part> pending(parts.begin(), parts.end());
    int links = 0;
    while (!pending.empty()) {
        const Part part = pending.front();
        pending.pop_front();
        // The root is whichever part is last in pending, so parts spliced in from a link above it
        // never count as the root.
        const bool isRoot = pending.empty();
        // Only link targets bring ".." here: it steps back one folder, and at / it stays at /.
        if (part.name == "..") {
            if (folders.size() > 1) {
                folders.pop_back();
                names.pop_back();
            }
            continue;
        }
        const int above = folders.back().get();
        // The path of this part for messages; it joins names only once the folder is accepted.
        names.push_back(part.name);
        const std::string shown = joined(names);
        names.pop_back();
        struct stat info {};
        // AT_SYMLINK_NOFOLLOW, so that a link is seen as a link and handled below instead of being
        // followed.
        if (::fstatat(above, part.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                refuse(isRoot ? "it cannot be read" : "a folder above it cannot be read");
                return;
            }
            // A missing part of the home folder is never made, so the store has no place.
            if (part.inHome) {
                refuseNoHome(shown + " does not exist");
                return;
            }
            // The missing name and every later one are recorded for makeMissing; e.g. with /home/u
            // standing and .local missing, m_missing is .local, share, hearthkey and m_deepest is
            // /home/u.
            m_missing = {part.name};
            for (const Part& rest : pending) {
                // mkdir cannot make "..", so a ".." after a missing folder leaves the store
                // unwritable.
                if (rest.name == "..") {
                    m_state = eState::unwritable;
                    return;
                }
                m_missing.push_back(rest.name);
            }
            m_deepest = std::move(folders.back());
            m_deepestPath = joined(names);
            m_state = eState::missing;
            return;
        }
        if (S_ISLNK(info.st_mode)) {
            // The root itself may never be a link, whoever owns it.
            if (isRoot) {
                refuse("it is a symbolic link");
                return;
            }
            if (!isTrustedOwner(info.st_uid)) {
                refuse("it is reached through another user's link " + shown);
                return;
            }
            char target[PATH_MAX];
            const ssize_t length = ::readlinkat(above, part.name.c_str(), target, sizeof target);
            // links counts every link followed over the whole walk, up to kMostLinks. A target
            // that is empty or fills the whole buffer is refused too, because readlinkat adds no
            // terminator and may have cut the target short.
            if (++links > kMostLinks || length <= 0 || static_cast<size_t>(length) >= sizeof target) {
                refuse("a folder above it cannot be read");
                return;
            }
            const std::string text(target, static_cast<size_t>(length));
            const std::vector<std::string> inTarget = splitPath(text);
            // Pushed in reverse so that the target's parts come out in their own order; e.g.
            // target a/b gives pending a, b, then the rest. They inherit inHome from the link.
            for (auto it = inTarget.rbegin(); it != inTarget.rend(); ++it)
                pending.push_front({*it, part.inHome});
            // An absolute target restarts from /, keeping only the descriptor of / opened at the
            // start.
            if (text[0] == '/') {
                folders.resize(1);
                names.clear();
            }
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            if (isRoot) {
                refuse("it is not a folder");
                return;
            }
            // Nothing can be made below a file: every write fails as in a read-only store.
            m_state = eState::unwritable;
            return;
        }
        // Opened with O_NOFOLLOW and then checked on the descriptor itself, so a link swapped in
        // after the fstatat fails to open instead of being followed.
        cDescriptor folder(::openat(above, part.name.c_str(), kFolderFlags));
        if (!folder.isOpen()) {
            refuse(isRoot ? "it changed while it was checked" : "a folder above it changed while it was checked");
            return;
        }
        if (isRoot) {
            if (!isTrustedRoot(folder.get()))
                return;
            m_root = std::move(folder);
            m_state = eState::open;
            return;
        }
        if (!isTrustedAbove(folder.get(), shown))
            return;
        folders.push_back(std::move(folder));
        names.push_back(part.name);
    }
}

// The missing folders down to the root, each made in the checked one above and
// checked again once opened: whatever stood there first is refused, never followed.
bool cStore::makeMissing()
{
    // Each round makes the first missing name inside m_deepest, opens it and moves m_deepest down
    // to it, until the root is made.
    while (!m_missing.empty()) {
        const std::string name = m_missing.front();
        const bool isRoot = m_missing.size() == 1;
        // EEXIST is accepted: whatever already stands there is still opened with O_NOFOLLOW and
        // checked like a new folder.
        if (::mkdirat(m_deepest.get(), name.c_str(), 0700) != 0 && errno != EEXIST) {
            m_state = eState::unwritable;
            return false;
        }
        cDescriptor folder(::openat(m_deepest.get(), name.c_str(), kFolderFlags));
        // ELOOP from O_NOFOLLOW means a link stands at the name; ENOTDIR above the root means a
        // file, which makes the store unwritable, as in walk, rather than refused.
        if (!folder.isOpen()) {
            if (errno == ELOOP)
                refuse(isRoot ? "it is a symbolic link" : "a link was put in place of a folder above it");
            else if (errno == ENOTDIR && !isRoot)
                m_state = eState::unwritable;
            else
                refuse(isRoot ? "it changed while it was checked" : "a folder above it changed while it was checked");
            return false;
        }
        // Avoids a double slash when the deepest folder is /.
        const std::string shown = (m_deepestPath == "/" ? "" : m_deepestPath) + "/" + name;
        if (isRoot) {
            if (!isTrustedRoot(folder.get()))
                return false;
            m_root = std::move(folder);
            m_deepest.reset();
            m_missing.clear();
            m_state = eState::open;
            return true;
        }
        if (!isTrustedAbove(folder.get(), shown))
            return false;
        m_deepest = std::move(folder);
        m_deepestPath = shown;
        m_missing.erase(m_missing.begin());
    }
    // Reached only when m_missing was already empty; the state is left as it was.
    return false;
}

// Describes the name without following it. Callers compare the wording ("a folder", "a file"), so
// changing a phrase changes which message they pick.
std::string cStore::kindAt(int folder, const std::string& name)
{
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return "unreadable (" + std::string(std::strerror(errno)) + ")";
    if (S_ISLNK(info.st_mode))
        return "a symbolic link";
    if (S_ISFIFO(info.st_mode))
        return "a FIFO";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return "a device";
    if (S_ISSOCK(info.st_mode))
        return "a socket";
    if (S_ISDIR(info.st_mode))
        return "a folder";
    return S_ISREG(info.st_mode) ? "a file" : "no file or folder";
}

cDescriptor cStore::openFolder(const std::filesystem::path& inside, bool make, std::string* why)
{
    // Only a call that makes builds the missing chain; a read of a missing store just gets no
    // descriptor.
    if (m_state == eState::missing && make)
        makeMissing();
    if (m_state != eState::open) {
        // Missing or impossible to make, nothing stands there to be read; writes say so.
        if (why && refused())
            *why = "the store " + m_location + " is refused";
        return {};
    }
    // A duplicate of the root, so that stepping down the path never closes m_root; CLOEXEC keeps
    // it out of child processes.
    cDescriptor here(::fcntl(m_root.get(), F_DUPFD_CLOEXEC, 0));
    std::string shown = m_location;
    for (const auto& part : inside) {
        const std::string name = part.string();
        // Iterating a std::filesystem::path can yield empty, "." or root-name "/" parts; all of
        // them are skipped.
        if (name.empty() || name == "." || name == "/")
            continue;
        // ".." is refused, so a path can never climb out of the root.
        if (name == ".." || !here.isOpen())
            return {};
        shown += "/" + name;
        cDescriptor next(::openat(here.get(), name.c_str(), kFolderFlags));
        // Only a folder that is missing is made; any other failure to open is reported below.
        if (!next.isOpen() && make && errno == ENOENT) {
            if (::mkdirat(here.get(), name.c_str(), 0700) == 0 || errno == EEXIST)
                next = cDescriptor(::openat(here.get(), name.c_str(), kFolderFlags));
        }
        if (!next.isOpen()) {
            const int error = errno;
            // A folder that is simply missing, with make false, leaves why empty; otherwise why
            // names what stood there, e.g. "<root>/games is a symbolic link, not a folder (not
            // followed)".
            if (why && error != ENOENT) {
                const std::string kind = kindAt(here.get(), name);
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

} // namespace platform::winshell
