#pragma once
// Display names of keyboard scan codes, as the game shows them in key settings.
#include <cstdint>

struct cKeyName {
    int32_t code;
    const char* name;
};

inline constexpr int kKeyNameCount = 144;
extern const cKeyName kKeyNames[kKeyNameCount];
