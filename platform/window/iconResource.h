#pragma once
// The program's icon resources: icon groups that the program carries in its
// own file, made known by number at start-up (the build writes the source that
// registers them).
#include <cstddef>
#include <cstdint>

namespace platform {

// Always true, so that a static initialiser can make the call.
bool registerIconResource(int id, const uint8_t* data, size_t size);

// The icon group registered under id; false when the program has none.
bool findIconResource(int id, const uint8_t*& data, size_t& size);

} // namespace platform
