#pragma once
// What a scene object binds to input; the input manager calls them.
#include <cstdint>

using cKeyHandler = void (*)(void* context);
using cMouseHandler = void (*)(int32_t code, int32_t value, void* context);
using cCharHandler = void (*)(char16_t unit, void* context);
