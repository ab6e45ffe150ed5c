#include "engine/core/cIniFile.h"
#include "tests/engine/core/testByteStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const cIniFile ini("fuzz.ini", 0, std::make_unique<cTestByteStream>(std::string(reinterpret_cast<const char*>(data), size)));
    cWideString out;
    for (const cIniEntry& e : ini.entries())
        ini.value(out, e.section, e.key);
    ini.hasSection(L"Game");
    return 0;
}
