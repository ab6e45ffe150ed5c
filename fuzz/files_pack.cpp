// Mounts the input as a pack and reads every entry as bytes and as strings.
// Run with the allocation limit in fuzz/flags/files_pack_fuzz.
#include "engine/files/cPackFile.h"
#include "engine/files/cPackStream.h"
#include "files_memoryFile.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const cMemoryFile file(data, size);
    try {
        cPackFile pack(cNarrowString(file.path()));
        for (const cNarrowString& name : pack.getNames()) {
            try {
                cPackStream stream(name, &pack);
                // Sized by the record, as the game's readers do: the run's
                // allocation limit trips on a record the file cannot hold.
                std::vector<uint8_t> whole(stream.getSize());
                stream.read(whole.data(), static_cast<uint32_t>(whole.size()));
                stream.seek(0, cStream::fromStart);
                std::vector<uint8_t> buffer(std::min<uint32_t>(stream.getSize(), 1 << 16));
                while (stream.read(buffer.data(), static_cast<uint32_t>(buffer.size())) == buffer.size() &&
                       !buffer.empty()) {}
                stream.seek(0, cStream::fromStart);
                cNarrowString narrow;
                cWideString wide;
                while (stream.readString(narrow) == 4 + narrow.size() && stream.readWideString(wide) > 4) {}
                stream.seek(-3, cStream::fromEnd);
                stream.readWideString(wide);
            } catch (const std::string&) {
            }
        }
    } catch (const std::string&) {
    }
    return 0;
}
