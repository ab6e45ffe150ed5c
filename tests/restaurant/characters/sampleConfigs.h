#pragma once
// A test of the sample data as the build makes it: the file and resource
// managers over its folder, with the named files of Config/ loaded.
#include "engine/core/resourceKinds.h"
#include "engine/resources/cResourceManager.h"
#include "engine/storage/cFileManager.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace sampletest {

inline void openSampleConfigs(std::unique_ptr<cFileManager>& files, std::unique_ptr<cResourceManager>& resources,
                              std::initializer_list<const char*> names)
{
    resources.reset();
    files.reset();
    files = std::make_unique<cFileManager>(cNarrowString(OVENRUSH_BINARY_DIR "/app/Data"), cNarrowString("qrf"));
    resources = std::make_unique<cResourceManager>();
    registerDocumentKinds(*resources);
    resources->registerExtension("ini", resourceIni);
    for (const char* name : names)
        resources->load(std::string("Config/") + name + ".ini", 1);
}

} // namespace sampletest
