/*
 * Hands out a resource stream from the file manager when one exists; otherwise throws a
 * std::string naming the file.
 */
#include "engine/files/resourceFiles.h"

#include "engine/files/cFileSource.h"

#include <algorithm>
#include <cctype>
#include <string>

std::unique_ptr<cStream> openResourceFile(const cNarrowString& name)
{
    if (cFileSource* files = getFileSource())
        return files->openFile(name);
    // The file name in the thrown text is lower-cased.
    std::string lower = name.str();
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    throw std::string("File \"" + lower + "\" has not found.");
}
