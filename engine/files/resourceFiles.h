#pragma once
// Resources read their bytes through the file manager.
#include "engine/files/cStream.h"

#include <memory>

// A new stream on the named file. Throws the file
// manager's has-not-found text for an unknown file, and the same text when
// no file manager exists.
std::unique_ptr<cStream> openResourceFile(const cNarrowString& name);
