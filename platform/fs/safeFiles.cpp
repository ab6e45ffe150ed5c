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

int openRetrying(const std::string& path, int flags, mode_t mode = 0)
{
    int fd = -1;
    do
        fd = ::open(path.c_str(), flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool isRegular(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// The game's files are its owner's alone, whatever the umask; one written again is tightened.
void keepToOwner(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 07777) != 0600)
        ::fchmod(fd, 0600);
}

bool writeAll(int fd, const void* data, size_t size)
{
    return transferAll(::write, fd, static_cast<const char*>(data), size) == size;
}

// Renames without replacing what stands at `to`: false with EEXIST when taken.
bool renameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: look first; another process could slip in between.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

bool syncFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const int fd = openRetrying(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool writeNewFile(const std::string& path, const void* data, size_t size)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return false;
    const int fd = openRetrying(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    keepToOwner(fd);
    bool written = writeAll(fd, data, size) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(path.c_str());
        // The caller tells the player why: the failed step's errno, not the clean-up's.
        errno = error;
        return false;
    }
    return true;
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

bool replaceFileContents(const std::string& path, const void* data, size_t size)
{
    const std::string temporary = path + ".tmp";
    if (!writeNewFile(temporary, data, size))
        return false;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // The rename itself lives in the folder; without this a crash can bring the old file back.
    syncFolderOf(path);
    return true;
}

bool appendToFile(const std::string& path, const std::string& bytes)
{
    const int fd = openRetrying(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool regular = isRegular(fd);
    if (regular)
        keepToOwner(fd);
    const bool written = regular && writeAll(fd, bytes.data(), bytes.size());
    return ::close(fd) == 0 && written;
}

bool readRegularFile(const std::string& path, std::string& bytes, uint64_t maxSize, bool noFollow)
{
    bytes.clear();
    const int fd = openRetrying(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0));
    if (fd < 0)
        return false;
    struct stat info {};
    bool good = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= maxSize;
    while (good) {
        // The size may change under us; the cap still holds.
        char chunk[65536];
        bool failed = false;
        const size_t n = transferAll(::read, fd, chunk, sizeof(chunk), &failed);
        if (failed || bytes.size() + n > maxSize)
            good = false;
        else
            bytes.append(chunk, n);
        if (n < sizeof(chunk))
            break;
    }
    ::close(fd);
    if (!good)
        bytes.clear();
    return good;
}

std::string setAside(const std::string& path)
{
    constexpr int lastNumber = 999;
    for (int n = 0; n <= lastNumber; ++n) {
        // Appended, not a literal before a temporary: gcc 12 misreads that at -O3 (-Wrestrict).
        std::string kept = path + ".bad";
        if (n > 0)
            kept.append(".").append(std::to_string(n));
        if (renameNoReplace(path, kept)) {
            syncFolderOf(kept);
            return kept;
        }
        if (errno != EEXIST && errno != ENOTEMPTY)
            return {};
    }
    return {};
}

} // namespace platform
