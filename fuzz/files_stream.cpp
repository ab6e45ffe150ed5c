// Reads the input through a file stream: strings of both widths, then the checksum.
#include "engine/files/cFileStream.h"
#include "files_memoryFile.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const cMemoryFile file(data, size);
    try {
        cFileStream stream(cNarrowString(file.path()), platform::File::readAccess, platform::File::openExisting);
        cNarrowString narrow;
        cWideString wide;
        // The low bit of the first byte picks whether the alternation starts with a wide or a
        // narrow string.
        bool wideNext = size > 0 && (data[0] & 1);
        for (;;) {
            const uint32_t got = wideNext ? stream.readWideString(wide) : stream.readString(narrow);
            // A read of 4 bytes or fewer (a bare length or less) stops the loop; every other read
            // takes at least 5 bytes, so the loop ends within the input.
            if (got <= 4)
                break;
            wideNext = !wideNext;
        }
        stream.seek(0, cStream::fromStart);
        stream.checksum();
    } catch (const std::string&) {
    }
    return 0;
}
