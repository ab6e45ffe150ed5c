/*
 * Fuzzes the font loader with the input as a font file, then asks for a glyph, both kerning
 * queries for one pair and the extended flag; a C-string throw ends the run quietly.
 */
#include "engine/fonts/cFont.h"
#include "tests/engine/files/testByteStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        cFont font("fuzz.vnf", 0,
                   std::make_unique<cTestByteStream>(std::string(reinterpret_cast<const char*>(data), size)));
        font.getGlyph('A');
        font.getKerning('A', 'V');
        font.getKerning2('A', 'V');
        font.isExtended();
    } catch (const char*) {
    }
    return 0;
}
