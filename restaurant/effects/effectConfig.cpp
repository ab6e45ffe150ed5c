#include "restaurant/effects/effectConfig.h"

#include "engine/config/cIniFile.h"
#include "restaurant/objects/cPlacement.h"

const cIniReader& effectConfig(const char* fileName)
{
    // A missing file is an error in the log, not a throw in the middle of a
    // frame: the effect shows with the picture loader's defaults.
    if (const cIniReader* ini = cPlacement::findIni(cNarrowString(fileName)))
        return *ini;
    static const cIniFile empty(cNarrowString(), 0, nullptr);
    return empty;
}
