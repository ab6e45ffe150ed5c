#include "platform/fs/file.h"

#include "platform/fs/safeFiles.h"
#include "platform/fs/transferAll.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

File::File(const std::string& path, uint32_t access, Disposition disposition)
{
    // Non-blocking, so a FIFO at the name cannot hold the program; the flag is
    // dropped again once the file is known to be a regular one.
    int flags = O_CLOEXEC | O_NONBLOCK;
    const bool reading = (access & readAccess) != 0;
    const bool writing = (access & writeAccess) != 0;
    if (reading && writing)
        flags |= O_RDWR;
    else if (writing)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    if (disposition == createAlways)
        flags |= O_CREAT | O_TRUNC;
    do
        m_fd = ::open(path.c_str(), flags, 0600);
    while (m_fd < 0 && errno == EINTR);
    if (m_fd >= 0) {
        // Folders, FIFOs and devices are not files here: a device reads without end.
        struct stat info {};
        if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode) ||
            ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK) != 0)
            close();
        // What the game writes is its owner's alone, whatever the umask or an older mode.
        else if (writing)
            keepToOwner(m_fd);
    }
}

File::File(File&& other) noexcept : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

File::~File()
{
    close();
}

void File::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

uint64_t File::size64() const
{
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || info.st_size < 0)
        return 0;
    return static_cast<uint64_t>(info.st_size);
}

uint32_t File::size() const
{
    return static_cast<uint32_t>(size64());
}

uint32_t File::seek(int32_t distance, uint32_t origin)
{
    if (m_fd < 0)
        return 0;
    int whence = SEEK_SET;
    if (origin == fromCurrent)
        whence = SEEK_CUR;
    else if (origin == fromEnd)
        whence = SEEK_END;
    else if (origin != fromStart)
        return static_cast<uint32_t>(::lseek(m_fd, 0, SEEK_CUR));
    off_t position = ::lseek(m_fd, distance, whence);
    if (position < 0)
        position = ::lseek(m_fd, 0, SEEK_CUR);
    return static_cast<uint32_t>(position);
}

bool File::seekTo(uint64_t position)
{
    if (m_fd < 0 || position > static_cast<uint64_t>(INT64_MAX))
        return false;
    return ::lseek(m_fd, static_cast<off_t>(position), SEEK_SET) >= 0;
}

uint32_t File::read(void* buffer, uint32_t size)
{
    if (m_fd < 0)
        return 0;
    return static_cast<uint32_t>(transferAll(::read, m_fd, static_cast<char*>(buffer), size));
}

uint32_t File::write(const void* buffer, uint32_t size)
{
    if (m_fd < 0)
        return 0;
    return static_cast<uint32_t>(transferAll(::write, m_fd, static_cast<const char*>(buffer), size));
}

bool File::flush()
{
    return m_fd >= 0 && ::fsync(m_fd) == 0;
}

} // namespace platform
