#pragma once
// The engine's byte stream over a disk file or a pack entry. Strings are a
// little-endian 32-bit character count followed by the characters (bytes for
// narrow text, UTF-16LE units for wide text), without terminator.
#include "engine/base/cString.h"

#include <cstdint>
#include <string>

class cStream {
public:
    enum Origin : uint32_t { fromStart = 0, fromCurrent = 1, fromEnd = 2 };

    virtual ~cStream() = default;

    virtual uint32_t getSize() = 0;
    virtual uint32_t seek(int32_t offset, uint32_t origin) = 0;
    // Each returns the number of bytes consumed or produced.
    // The string readers are one for every stream: the count, then as many of
    // the characters as the stream still holds, null characters included.
    // Without a whole count the output is empty.
    virtual uint32_t readWideString(cWideString& out);
    virtual uint32_t readString(cNarrowString& out);
    virtual uint32_t read(void* buffer, uint32_t size) = 0;
    virtual uint32_t writeWideString(const cWideString& text) = 0;
    virtual uint32_t writeString(const cNarrowString& text) = 0;
    virtual uint32_t write(const void* buffer, uint32_t size) = 0;
    virtual bool flush() = 0;
    virtual uint32_t checksum() = 0;

protected:
    // What a string's count may claim at most, so that a damaged count never
    // allocates or reads past the end: the bytes after the position.
    virtual uint64_t bytesLeft();

private:
    // The text's bytes of a counted string of units of unitSize bytes.
    uint32_t readCounted(std::string& bytes, uint32_t unitSize);
};
