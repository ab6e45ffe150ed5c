#pragma once
// Maps SDL key codes to the virtual-key codes the engine's window procedure expects.
#include <cstdint>

namespace platform {

// 0 for keys that have no code the engine knows.
uint32_t virtualKeyFromSdl(int32_t sdlKeycode);

} // namespace platform
