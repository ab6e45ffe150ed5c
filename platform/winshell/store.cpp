/*
 * Carries out the store's file operations on top of cStore: a host path is mapped to the part
 * inside the root, then folders and files are opened relative to the root's descriptor without
 * following links. Every public function goes through withStore, which uses the active store when
 * a call holds one and otherwise opens a store for that one operation, checked again from /.
 * writeStoreFile can make only the root, makeStoreFolders makes a whole chain, and reads make
 * nothing. Failures report in why what stood in the way.
 */
#include "platform/winshell/store.h"

#include "platform/text/sayMessage.h"
#include "platform/winshell/cStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace platform::winshell {

namespace fs = std::filesystem;

namespace {

// The store of the running call, or one opened for this operation alone.
template <typename Use>
auto withStore(Use use)
{
    // The temporary store is destroyed when the function returns, so its descriptors live for this
    // one operation only.
    if (cStore* store = cStore::active())
        return use(*store);
    cStore store;
    return use(store);
}

// The part of a host path below the root; false when it is not inside.
bool insideOf(const cStore& store, const fs::path& host, fs::path& inside)
{
    const fs::path root = store.location();
    if (root.empty() || !host.is_absolute())
        return false;
    // Purely lexical: with root /r, host /r/a/../b gives b, while host /x gives ../x and is
    // rejected.
    inside = host.lexically_normal().lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..")
        return false;
    // The root itself comes back as an empty path, which openFolder takes to mean the root.
    if (inside == ".")
        inside.clear();
    return true;
}

// The folder that holds a path inside the store and the path's own name.
struct cPlace {
    cDescriptor folder;
    std::string name;
};

std::optional<cPlace> placeOf(cStore& store, const fs::path& host, bool makeRoot, std::string* why = nullptr)
{
    fs::path inside;
    // The root has no folder above it inside the store, so it has no place.
    if (!insideOf(store, host, inside) || inside.empty())
        return std::nullopt;
    // make holds only when the parent is the root, so a write may create the root but never any
    // deeper folder.
    cPlace place{store.openFolder(inside.parent_path(), makeRoot && inside.parent_path().empty(), why),
                 inside.filename().string()};
    if (!place.folder.isOpen() || place.name.empty() || place.name == "." || place.name == "..")
        return std::nullopt;
    return place;
}

bool writeAll(int file, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // Loops because write may take fewer bytes than asked; EINTR retries, and a zero or
        // negative result fails.
        const ssize_t wrote = ::write(file, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

bool isRegularFile(int file)
{
    struct stat info {};
    return ::fstat(file, &info) == 0 && S_ISREG(info.st_mode);
}

// Opens a regular file in a folder: a link at the name fails, and so does a FIFO
// or a device, without blocking. why says what stood there instead.
cDescriptor openRegular(int folder, const std::string& name, int flags, std::string* why = nullptr)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO; the file's type is checked on the
    // descriptor afterwards.
    cDescriptor file(::openat(folder, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (file.isOpen() && !isRegularFile(file.get()))
        file.reset();
    if (!file.isOpen() && why) {
        // errno is kept before kindAt runs, since its fstatat may overwrite it.
        const int error = errno;
        const std::string kind = cStore::kindAt(folder, name);
        *why = kind == "a file" ? "it cannot be opened (" + std::string(std::strerror(error)) + ")"
                                : "it is " + kind + ", not a regular file";
    }
    return file;
}

std::vector<FolderEntry> entriesOf(int folder)
{
    std::vector<FolderEntry> entries;
    // A fresh descriptor for the same folder, because fdopendir takes it over and closedir closes
    // it; the caller's descriptor stays open.
    const int listed = ::openat(folder, ".", cStore::kFolderFlags);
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
        // An entry that vanishes or cannot be read while listing is skipped.
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        entries.push_back({name, S_ISDIR(info.st_mode), S_ISLNK(info.st_mode)});
    }
    ::closedir(stream);
    // Sorted by name, so listing and removal order do not depend on readdir's order.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

// shown is where the entry is, for why: the first thing that stays and the reason.
bool removeAt(int folder, const std::string& name, const std::string& shown, std::string* why)
{
    // Records only the first failure in why, with errno at that moment, and always yields false.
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
    const cDescriptor inner(::openat(folder, name.c_str(), cStore::kFolderFlags));
    if (!inner.isOpen())
        return stays(shown);
    bool all = true;
    for (const FolderEntry& entry : entriesOf(inner.get()))
        all = removeAt(inner.get(), entry.name, shown + "/" + entry.name, why) && all;
    // The folder itself is removed only when every child was.
    return all && (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT || stays(shown));
}

// For messages: the path as it lies under the store's location, or the host path unchanged when it
// is outside the store.
std::string hostText(const cStore& store, const fs::path& host)
{
    fs::path inside;
    return insideOf(store, host, inside) ? (store.location() / inside).lexically_normal().string() : host.string();
}

} // namespace

fs::path storeRoot()
{
    return withStore([](cStore& store) { return store.location(); });
}

bool isInsideRoot(const fs::path& hostPath)
{
    return withStore([&](cStore& store) {
        fs::path inside;
        if (!insideOf(store, hostPath, inside))
            return false;
        // A root still to be made holds no link yet.
        cDescriptor here = store.openFolder({}, false);
        // Without an open root, a store still to be made counts the path as inside, and a refused
        // store does not.
        if (!here.isOpen())
            return !store.refused();
        for (const auto& part : inside) {
            struct stat info {};
            // At the first part that cannot be read or is not a folder, the path counts as inside;
            // only a link on the way, or a folder that will not open, makes it false.
            if (::fstatat(here.get(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
                return true;
            if (S_ISLNK(info.st_mode))
                return false;
            if (!S_ISDIR(info.st_mode))
                return true;
            here = cDescriptor(::openat(here.get(), part.c_str(), cStore::kFolderFlags));
            if (!here.isOpen())
                return false;
        }
        return true;
    });
}

bool makeStoreFolders(const fs::path& folder, std::string* why)
{
    return withStore([&](cStore& store) {
        fs::path inside;
        // make is true for every folder of the chain, and each is made 0700.
        return insideOf(store, folder, inside) && store.openFolder(inside, true, why).isOpen();
    });
}

eStoreEntry storeEntry(const fs::path& hostPath, std::string* why)
{
    return withStore([&](cStore& store) {
        fs::path inside;
        // The root itself is a folder exactly when the store is open.
        if (insideOf(store, hostPath, inside) && inside.empty())
            return store.isOpen() ? eStoreEntry::folder : eStoreEntry::none;
        std::string blocked;
        const std::optional<cPlace> place = placeOf(store, hostPath, false, &blocked);
        // blocked is filled only when something other than a missing folder stands in the way,
        // e.g. a link on the path; a missing parent leaves it empty and gives none below.
        if (!place && !blocked.empty()) {
            if (why)
                *why = blocked;
            return eStoreEntry::unreachable;
        }
        struct stat info {};
        if (!place || ::fstatat(place->folder.get(), place->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return eStoreEntry::none;
        if (S_ISREG(info.st_mode))
            return eStoreEntry::file;
        if (S_ISDIR(info.st_mode))
            return eStoreEntry::folder;
        // e.g. a FIFO at the name gives "<path> is a FIFO".
        if (why)
            *why = hostText(store, hostPath) + " is " + cStore::kindAt(place->folder.get(), place->name);
        return eStoreEntry::other;
    });
}

bool writeStoreFile(const fs::path& file, const std::string& bytes)
{
    return withStore([&](cStore& store) {
        const std::optional<cPlace> place = placeOf(store, file, true);
        if (!place)
            return false;
        // Created 0600 when absent; an existing regular file is truncated and rewritten in place.
        const cDescriptor out = openRegular(place->folder.get(), place->name, O_WRONLY | O_CREAT | O_TRUNC);
        return out.isOpen() && writeAll(out.get(), bytes);
    });
}

bool readStoreFile(const fs::path& file, std::string& bytes, uint64_t maxSize, std::string* why)
{
    return withStore([&](cStore& store) {
        const std::optional<cPlace> place = placeOf(store, file, false, why);
        if (!place)
            return false;
        const cDescriptor in = openRegular(place->folder.get(), place->name, O_RDONLY, why);
        struct stat info {};
        if (!in.isOpen() || ::fstat(in.get(), &info) != 0)
            return false;
        const auto tooLarge = [&] {
            if (why)
                *why = "it is larger than " + std::to_string(maxSize) + " bytes";
            return false;
        };
        // The size check before reading rejects a file already known to be too large; the check
        // inside the loop catches a file that grows while it is read.
        if (static_cast<uint64_t>(info.st_size) > maxSize)
            return tooLarge();
        bytes.clear();
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                if (why)
                    *why = std::string("it cannot be read (") + std::strerror(errno) + ")";
                return false;
            }
            if (got == 0)
                return true;
            bytes.append(buffer, static_cast<size_t>(got));
            if (bytes.size() > maxSize)
                return tooLarge();
        }
    });
}

bool removeStoreEntry(const fs::path& hostPath, std::string* why)
{
    return withStore([&](cStore& store) {
        const std::optional<cPlace> place = placeOf(store, hostPath, false, why);
        if (!place) {
            // A reason already given by placeOf is kept; otherwise a general one is set.
            if (why && why->empty())
                *why = hostText(store, hostPath) + " cannot be reached";
            return false;
        }
        return removeAt(place->folder.get(), place->name, hostText(store, hostPath), why);
    });
}

bool readStoreFolder(const fs::path& folder, std::vector<FolderEntry>& entries, std::string* why)
{
    entries.clear();
    return withStore([&](cStore& store) {
        fs::path inside;
        if (!insideOf(store, folder, inside))
            return false;
        std::string blocked;
        const cDescriptor opened = store.openFolder(inside, false, &blocked);
        if (!opened.isOpen()) {
            if (why)
                *why = blocked;
            // A folder that is simply missing gives an empty list and success; anything standing
            // in the way fails.
            return blocked.empty();
        }
        entries = entriesOf(opened.get());
        return true;
    });
}

std::vector<FolderEntry> storeFolderEntries(const fs::path& folder)
{
    std::vector<FolderEntry> entries;
    // Errors are dropped: any failure yields an empty list.
    readStoreFolder(folder, entries);
    return entries;
}

bool journal(const std::string& line)
{
    return withStore([&](cStore& store) {
        std::string why;
        // Makes the root when needed, since a line is journalled after each change.
        const cDescriptor root = store.openFolder({}, true, &why);
        // A link planted at the journal's name must not carry the lines elsewhere.
        const cDescriptor out =
            root.isOpen() ? openRegular(root.get(), "journal.txt", O_WRONLY | O_CREAT | O_APPEND, &why) : cDescriptor();
        if (out.isOpen() && writeAll(out.get(), line + '\n'))
            return true;
        if (out.isOpen())
            why = std::string("writing failed (") + std::strerror(errno) + ")";
        // Static, so the failure is said once per process, even when it comes from different
        // stores.
        static bool said = false;
        if (!said) {
            said = true;
            sayMessage("hearthkey", "the journal " + store.location().string() + "/journal.txt cannot be written: " +
                                        why + "; the changes are made but not recorded there");
        }
        return false;
    });
}

} // namespace platform::winshell
