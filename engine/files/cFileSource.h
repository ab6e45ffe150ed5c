#pragma once
// What readers of files by name (resources, their manager) ask of the file
// manager, which is the one source while it lives: they need not know where
// files are kept.
#include "engine/base/cSingleton.h"
#include "engine/base/cString.h"
#include "engine/files/cStream.h"

#include <memory>
#include <vector>

class cFileSource : public cSingleton<cFileSource> {
public:
    // A registered file, by name in any letter case; throws the std::string
    // "File \"name\" has not found." otherwise.
    virtual std::unique_ptr<cStream> openFile(const cNarrowString& name) = 0;
    // The lower-case text behind the last '.'; empty without one.
    virtual cNarrowString getExtension(const cNarrowString& name) const = 0;
    // Every file name under the folder, sub-folders when recursive.
    virtual void listFiles(std::vector<cNarrowString>& out, const cNarrowString& folder, bool recursive) = 0;
};

// Null when there is no file manager.
cFileSource* getFileSource();
