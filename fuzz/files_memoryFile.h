#pragma once
// The fuzz input as a file that the engine's path-based readers can open.
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

class cMemoryFile {
public:
    cMemoryFile(const uint8_t* data, size_t size) : m_fd(::memfd_create("fuzz", 0))
    {
        size_t done = 0;
        while (m_fd >= 0 && done < size) {
            const ssize_t n = ::write(m_fd, data + done, size - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
    }
    ~cMemoryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    std::string path() const { return "/proc/self/fd/" + std::to_string(m_fd); }

private:
    int m_fd;
};
