/*
 * Looks up a menu page's configuration in the resource manager, and throws a message string when
 * there is no manager.
 */
#include "screens/screenConfig.h"

#include "engine/resources/cResourceManager.h"

const cIniReader& screenConfig(const char* name)
{
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw std::string("Resource '") + name + "' is not loaded.";
    return *resources->getIniFile(cNarrowString(name));
}
