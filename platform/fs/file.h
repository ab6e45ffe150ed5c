#pragma once
// An open disk file: the stand-in for the system's file handles. A closed
// (default) file answers every operation with 0 or false.
#include <cstdint>
#include <string>

namespace platform {

class File {
public:
    enum Access : uint32_t { readAccess = 1, writeAccess = 2 };
    enum Disposition : uint32_t { openExisting = 0, createAlways = 1 };
    enum Origin : uint32_t { fromStart = 0, fromCurrent = 1, fromEnd = 2 };

    File() = default;
    // Opens the file; check isOpen() afterwards. New files get the ordinary
    // permissions (read-write for the owner, the umask applies).
    File(const std::string& path, uint32_t access, Disposition disposition);
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    bool isOpen() const { return m_fd >= 0; }
    void close();

    // The size, limited to 32 bits like the file size call it stands in for.
    uint32_t size() const;
    uint64_t size64() const;
    // Moves the position by a signed distance; returns the new position, or
    // the old one when the move fails (before the start, unknown origin).
    uint32_t seek(int32_t distance, uint32_t origin);
    // Moves to an absolute 64-bit position; false when that fails.
    bool seekTo(uint64_t position);
    // Each returns the bytes moved; they loop over partial transfers.
    uint32_t read(void* buffer, uint32_t size);
    uint32_t write(const void* buffer, uint32_t size);
    bool flush();

private:
    int m_fd = -1;
};

} // namespace platform
