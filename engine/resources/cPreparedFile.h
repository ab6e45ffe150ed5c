#pragma once
// What a load's worker makes of a file ahead of its resource (its bytes read, a picture
// decoded), moved whole to the game's thread, which hands it to the resource manager's load of
// that file as an argument.
#include "engine/base/cString.h"

#include <cstddef>
#include <memory>

class cPreparedFile {
public:
    virtual ~cPreparedFile() = default;
    // The memory it holds until the game's thread takes it.
    virtual size_t heldBytes() const = 0;
};

// Reads and decodes the named file on any thread: touches nothing another thread changes. Null
// when it cannot; the resource's own load then reads the file again and names the fault.
using cFilePreparer = std::unique_ptr<cPreparedFile> (*)(const cNarrowString& name);
