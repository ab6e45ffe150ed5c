#pragma once
// A read-only stream over one entry of a pack file. Writing, flushing and
// checksums are not supported and throw.
#include "engine/files/cPackFile.h"
#include "engine/files/cStream.h"

class cPackStream : public cStream {
public:
    // Throws the pack's no-such-file error when the name is not in it.
    cPackStream(const cNarrowString& name, cPackFile* pack);

    uint32_t getSize() override;
    uint32_t seek(int32_t offset, uint32_t origin) override;
    // Unscrambles the entry's first bytes, whatever the chunking.
    uint32_t read(void* buffer, uint32_t size) override;
    uint32_t writeWideString(const cWideString& text) override;
    uint32_t writeString(const cNarrowString& text) override;
    uint32_t write(const void* buffer, uint32_t size) override;
    bool flush() override;
    uint32_t checksum() override;

protected:
    // Also no more than the pack file still holds.
    uint64_t bytesLeft() override;

private:
    cPackFile* m_pack;
    const cPackFile::Record* m_record;
    uint32_t m_position = 0;
};
