// Decodes the input as a save file; what decodes must encode to a file that
// decodes again to the same bytes.
#include "game/cSaveFile.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    cSaveContents contents;
    if (cSaveFile::decode(bytes, contents) != cSaveFile::Check::valid)
        return 0;
    const std::string encoded = cSaveFile::encode(contents);
    cSaveContents again;
    if (encoded.size() != bytes.size() || cSaveFile::decode(encoded, again) != cSaveFile::Check::valid ||
        cSaveFile::encode(again) != encoded)
        std::abort();
    return 0;
}
