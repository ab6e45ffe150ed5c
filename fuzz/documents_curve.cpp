/*
 * Fuzzes the curve loader by parsing the input as a curve file. For a few names, any curve found
 * is evaluated at its first x, its middle and one past its last x. C-string and cNarrowString
 * throws are caught.
 */
#include "engine/sprites/cCurve.h"
#include "tests/engine/files/testByteStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const cCurve curves("fuzz.crv", 0,
                            std::make_unique<cTestByteStream>(std::string(reinterpret_cast<const char*>(data), size)));
        for (const char* name : {"a", "easein", "linear"}) {
            if (const cCurveFunction* f = curves.find(name)) {
                f->evaluate(f->firstX());
                f->evaluate((f->firstX() + f->lastX()) / 2);
                f->evaluate(f->lastX() + 1);
            }
        }
    } catch (const char*) {
    } catch (const cNarrowString&) {
    }
    return 0;
}
