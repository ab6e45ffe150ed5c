/*
 * Fuzzes INI parsing and the typed config reads. Every parsed entry is read back as raw text and
 * then through each cConfigSection getter, so each conversion meets arbitrary value text. Nothing
 * here catches exceptions, so any throw escapes the run.
 */
#include "engine/config/cConfigSection.h"
#include "engine/config/cIniFile.h"
#include "tests/engine/files/testByteStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const cIniFile ini("fuzz.ini", 0,
                       std::make_unique<cTestByteStream>(std::string(reinterpret_cast<const char*>(data), size)));
    cWideString out;
    for (const cIniEntry& e : ini.entries()) {
        ini.value(out, e.section, e.key);
        // Every typed read of the loaders, over whatever the value holds.
        const cConfigSection section(ini, e.section);
        const cNarrowString key = e.key.toNarrow();
        int32_t i = 0;
        uint32_t u = 0;
        float f = 0.0f, v[4] = {};
        bool b = false;
        cPoint p;
        cNarrowString word;
        section.get(key, i);
        section.get(key, u);
        section.get(key, f);
        section.get(key, b);
        section.get(key, p);
        section.get(key, v);
        section.getWord(key, word);
        section.getColor(key, u);
        section.points(key);
        section.numberedRecords(e.section.toNarrow());
    }
    // This lookup comes after the loop, so an input with no entries still reaches the section
    // search.
    ini.hasSection(L"Game");
    return 0;
}
