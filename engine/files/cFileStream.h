#pragma once
// A stream over a disk file. A stream without an open file answers every
// operation with 0 (or false).
#include "engine/files/cStream.h"
#include "platform/fs/file.h"

class cFileStream : public cStream {
public:
    // Takes over a file that the file manager created.
    explicit cFileStream(platform::File&& file);
    // Opens a file; throws the std::string "Can't open file \"path\"." when it cannot.
    cFileStream(const cNarrowString& path, uint32_t access, platform::File::Disposition disposition);

    uint32_t getSize() override;
    uint32_t seek(int32_t offset, uint32_t origin) override;
    uint32_t read(void* buffer, uint32_t size) override;
    uint32_t writeWideString(const cWideString& text) override;
    uint32_t writeString(const cNarrowString& text) override;
    uint32_t write(const void* buffer, uint32_t size) override;
    bool flush() override;
    // XOR of the contents as little-endian 32-bit words, the last one
    // zero-padded, read from the current position; 0 for an empty file.
    uint32_t checksum() override;

protected:
    uint64_t bytesLeft() override;

private:
    platform::File m_file;
};
