/*
 * Writes, appends, reads and moves files through descriptors, with flags that refuse links and
 * make no open block. openRegular is the gate for reads and appends: it opens with O_NONBLOCK,
 * then uses fstat on the open descriptor to confirm it reached a regular file, so the check and
 * the use see the same file. Whole-file writes go through writeNewFileAt, which removes the name,
 * creates it exclusively and syncs; replaceFileAt adds a temporary name, a rename and a folder
 * sync on top of it. On failure the failed step's errno is kept for describeWriteError, and where
 * why is given a sentence says what stood in the way.
 */
#include "platform/fs/safeFiles.h"

#include "platform/fs/transferAll.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

int openRetrying(int folder, const std::string& name, int flags, mode_t mode = 0)
{
    int fd = -1;
    // Only EINTR is retried; mode is used only when O_CREAT creates the file.
    do
        fd = ::openat(folder, name.c_str(), flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const void* data, size_t size)
{
    // Any short count, whatever its cause, is turned into false.
    return transferAll(::write, fd, static_cast<const char*>(data), size) == size;
}

void tell(std::string* why, const std::string& words)
{
    if (why)
        *why = words;
}

// Opens a regular file without blocking on a FIFO or a device; anything else at the
// name, or a second name when links asks for the only one, fails with why.
int openRegular(int folder, const std::string& name, int flags, eLinks links, std::string* why)
{
    // O_NONBLOCK keeps open from waiting for a writer on a FIFO. O_NOFOLLOW makes a link at the
    // last component fail unless links are followed. 0600 applies only when O_CREAT creates the
    // file.
    const int fd =
        openRetrying(folder, name, flags | O_NONBLOCK | O_CLOEXEC | (links == eLinks::followed ? 0 : O_NOFOLLOW), 0600);
    if (fd < 0) {
        // errno is saved before entryKindAt, whose own system calls may change it, and is put back
        // before returning.
        const int error = errno;
        const std::string kind = entryKindAt(folder, name);
        // A plain file that will not open, or nothing at all at the name, gets the system's
        // reason; anything else is named by its kind, such as "it is a FIFO, not a regular file".
        if (kind == "a file" || error == ENOENT)
            tell(why, "it cannot be opened (" + std::string(std::strerror(error)) + ")");
        else
            tell(why, "it is " + kind + ", not a regular file");
        errno = error;
        return -1;
    }
    struct stat info {};
    const bool stated = ::fstat(fd, &info) == 0;
    // With onlyName, a link count of 2 or more means another hard link exists and the file is
    // refused; a count of 1 passes.
    if (stated && S_ISREG(info.st_mode) && (links != eLinks::onlyName || info.st_nlink <= 1))
        return fd;
    if (!stated)
        tell(why, "it cannot be read (" + std::string(std::strerror(errno)) + ")");
    else if (S_ISREG(info.st_mode))
        tell(why, "it has another name (a hard link)");
    else
        tell(why, "it is " + entryKindAt(folder, name) + ", not a regular file");
    ::close(fd);
    // EINVAL marks a descriptor that did open but reached the wrong kind of file.
    errno = EINVAL;
    return -1;
}

// Renames without replacing what stands at `to`: false with EEXIST when taken.
bool renameNoReplace(const std::string& from, const std::string& to)
{
    // RENAME_NOREPLACE makes the check and the move a single step in the kernel.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only EINVAL and ENOSYS, meaning the flag or the call is unsupported, lead to the fallback;
    // any other error, EEXIST included, is the answer.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: look first; another process could slip in between.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    // Only an lstat that fails with ENOENT shows the name is free; any other lstat error returns
    // false with that errno.
    return errno == ENOENT && ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

std::string entryKindAt(int folder, const std::string& name)
{
    struct stat info {};
    // AT_SYMLINK_NOFOLLOW describes a link itself, never its target.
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

void keepToOwner(int fd)
{
    struct stat info {};
    // Only the owner may chmod, so another user's file is left alone; the 07777 mask also covers
    // the setuid, setgid and sticky bits, which setting 0600 clears.
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 07777) != 0600)
        ::fchmod(fd, 0600);
}

bool syncFolderOf(const std::string& path)
{
    // "a/b.txt" gives the folder "a/", "b.txt" gives ".", and "/b" gives "/".
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const int fd = openRetrying(AT_FDCWD, folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // fsync on a folder descriptor makes its entries, a rename among them, last through a crash.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool writeNewFileAt(int folder, const std::string& name, const void* data, size_t size)
{
    // Unlinking first means a file or link already at the name is removed, never written through;
    // ENOENT, meaning nothing was there, is fine.
    if (::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT)
        return false;
    // O_EXCL together with O_NOFOLLOW fails if anything appears at the name between the unlink and
    // this open, so only a file made here is written.
    const int fd = openRetrying(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // This sets exactly 0600 even when the umask took bits away from the mode asked for.
    keepToOwner(fd);
    // errno is captured straight after the write and the sync, before close can overwrite it.
    bool written = writeAll(fd, data, size) && ::fsync(fd) == 0;
    int error = errno;
    // A failed close counts only when every step before it succeeded, so the first failure's errno
    // is the one kept.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlinkat(folder, name.c_str(), 0);
        // The caller tells the player why: the failed step's errno, not the clean-up's.
        errno = error;
        return false;
    }
    return true;
}

bool writeNewFile(const std::string& path, const void* data, size_t size)
{
    return writeNewFileAt(AT_FDCWD, path, data, size);
}

std::string describeWriteError(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "the disk is full or a file-size limit is reached";
    case EROFS:
    case EACCES:
    case EPERM: return "the folder is read-only";
    default: return std::strerror(error);
    }
}

bool replaceFileAt(int folder, const std::string& name, const void* data, size_t size)
{
    // The temporary is in the same folder as the target, so the rename stays within one file
    // system.
    const std::string temporary = name + ".tmp";
    if (!writeNewFileAt(folder, temporary, data, size))
        return false;
    // When the rename fails, the temporary is removed and the old file is left as it was.
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder, temporary.c_str(), 0);
        errno = error;
        return false;
    }
    // The rename itself lives in the folder; without this a crash can bring the old file back.
    if (folder == AT_FDCWD)
        syncFolderOf(name);
    else
        ::fsync(folder);
    // Once the rename has succeeded the result is true, whatever the folder sync answers.
    return true;
}

bool replaceFileContents(const std::string& path, const void* data, size_t size)
{
    return replaceFileAt(AT_FDCWD, path, data, size);
}

bool appendToFileAt(int folder, const std::string& name, const std::string& bytes, eLinks links, std::string* why)
{
    // With O_APPEND every write goes to the current end of the file, even when another writer has
    // moved it.
    const int fd = openRegular(folder, name, O_WRONLY | O_APPEND | O_CREAT, links, why);
    if (fd < 0)
        return false;
    keepToOwner(fd);
    // A line cut by a full disk or a file-size limit would glue the next one to its half:
    // the file goes back to the size it had.
    struct stat before {};
    const bool sized = ::fstat(fd, &before) == 0;
    bool written = writeAll(fd, bytes.data(), bytes.size());
    int error = errno;
    // The truncate runs only when the write fell short and the size before it was known; for
    // example, a 100-byte file that took 40 of 64 bytes is cut back to 100.
    const bool whole = written || !sized || ::ftruncate(fd, before.st_size) == 0;
    static_cast<void>(whole);
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written)
        tell(why, "writing failed (" + std::string(std::strerror(error)) + ")");
    // errno is also set on success; callers go by the return value.
    errno = error;
    return written;
}

bool appendToFile(const std::string& path, const std::string& bytes)
{
    return appendToFileAt(AT_FDCWD, path, bytes, eLinks::refused);
}

bool readRegularFileAt(int folder, const std::string& name, std::string& bytes, uint64_t maxSize, eLinks links,
                       std::string* why)
{
    // bytes is emptied here and again on any failure, so false never leaves partial contents.
    bytes.clear();
    const int fd = openRegular(folder, name, O_RDONLY, links, why);
    if (fd < 0)
        return false;
    const auto tooLarge = [&] {
        tell(why, "it is larger than " + std::to_string(maxSize) + " bytes");
        return false;
    };
    struct stat info {};
    // An oversize file is refused before any read; tooLarge fills why and yields false, for
    // example with maxSize 1000 and a file of 1001 bytes.
    bool good = ::fstat(fd, &info) == 0 && (static_cast<uint64_t>(info.st_size) <= maxSize || tooLarge());
    while (good) {
        // The size may change under us; the cap still holds.
        char chunk[65536];
        bool failed = false;
        const size_t n = transferAll(::read, fd, chunk, sizeof(chunk), &failed);
        if (failed) {
            tell(why, "it cannot be read (" + std::string(std::strerror(errno)) + ")");
            good = false;
        } else if (bytes.size() + n > maxSize) {
            good = tooLarge();
        } else {
            bytes.append(chunk, n);
        }
        // A chunk shorter than 65536 bytes ends the loop; a file of exactly 65536 bytes takes one
        // more read, which returns 0.
        if (n < sizeof(chunk))
            break;
    }
    ::close(fd);
    if (!good)
        bytes.clear();
    return good;
}

bool readRegularFile(const std::string& path, std::string& bytes, uint64_t maxSize, bool noFollow)
{
    // Only followed and refused can be reached from this path form; onlyName needs the descriptor
    // form.
    return readRegularFileAt(AT_FDCWD, path, bytes, maxSize, noFollow ? eLinks::refused : eLinks::followed);
}

std::string setAside(const std::string& path)
{
    // At most 1000 names are tried: ".bad", then ".bad.1" through ".bad.999".
    constexpr int lastNumber = 999;
    for (int n = 0; n <= lastNumber; ++n) {
        // Appended, not a literal before a temporary: gcc 12 misreads that at -O3 (-Wrestrict).
        std::string kept = path + ".bad";
        if (n > 0)
            kept.append(".").append(std::to_string(n));
        if (renameNoReplace(path, kept)) {
            // Only a suffix is added, so the new name lies in the same folder as path, and that
            // folder is synced.
            syncFolderOf(kept);
            return kept;
        }
        // EEXIST or ENOTEMPTY means the name is taken and the next number is tried; any other
        // error ends the search with an empty result.
        if (errno != EEXIST && errno != ENOTEMPTY)
            return {};
    }
    return {};
}

} // namespace platform
