/*
 * Looks up an effect's ini file by name in the resource manager; when there is no manager, it
 * throws a std::string.
 */
#include "restaurant/characters/effectConfig.h"

#include "engine/core/cResourceManager.h"

#include <string>

const cIniReader& effectConfig(const char* fileName)
{
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw std::string("Resource '") + fileName + "' is not loaded.";
    return *resources->getIniFile(cNarrowString(fileName));
}
