#pragma once
// Resources read their bytes through the file manager.
#include "engine/core/cStream.h"

// A new stream on the named file, which the caller deletes. Throws the file
// manager's has-not-found text for an unknown file, and the same text when
// no file manager exists.
cStream* openResourceFile(const cNarrowString& name);
