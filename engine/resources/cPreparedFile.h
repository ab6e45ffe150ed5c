#pragma once
// What a load's worker makes of a file ahead of its resource (its bytes read, a picture
// decoded), moved whole to the game's thread, which makes the resource from it.
#include "engine/base/cString.h"

#include <cstddef>
#include <memory>

class cPreparedFile {
public:
    virtual ~cPreparedFile() = default;
    // The memory it holds until the game's thread takes it.
    virtual size_t heldBytes() const = 0;

    // On the game's thread: the file prepared for the resource of this name made next. The
    // resource takes it as it is made; the loader drops what no resource took (a name loaded
    // already). One at a time, never seen by another thread.
    static void hand(const cNarrowString& name, std::unique_ptr<cPreparedFile> prepared);
    // The file handed for this name, or null; either way none is held after.
    static std::unique_ptr<cPreparedFile> take(const cNarrowString& name);
};

// Reads and decodes the named file on any thread: touches nothing another thread changes. Null
// when it cannot; the resource's own load then reads the file again and names the fault.
using cFilePreparer = std::unique_ptr<cPreparedFile> (*)(const cNarrowString& name);
