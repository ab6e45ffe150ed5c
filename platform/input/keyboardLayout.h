#pragma once
// Keyboard layouts by their eight-hex-digit names. Here the system's keymap is the only real
// layout: other layouts can be loaded, activated and unloaded by name so that callers keep
// their bookkeeping, but typing is never affected by them.
#include <cstdint>
#include <string>

namespace platform {

using KeyboardLayout = uintptr_t; // 0: none

// Passed to activateKeyboardLayout: the layout after the active one in the list.
constexpr KeyboardLayout kNextKeyboardLayout = 1;

// Number of installed and loaded layouts.
uint32_t keyboardLayoutCount();
KeyboardLayout activeKeyboardLayout();
// The active layout's name, such as "00000409".
std::string activeKeyboardLayoutName();
// Makes the layout active; returns the one active before, or 0 when the layout is unknown.
KeyboardLayout activateKeyboardLayout(KeyboardLayout layout);
// The layout of that name (case ignored), loaded when it is not there yet; 0 when the name is
// not eight hex digits. With activate, it becomes the active layout.
KeyboardLayout loadKeyboardLayout(const std::string& name, bool activate);
// Removes a loaded layout; the system's own cannot be unloaded. False when it is unknown.
bool unloadKeyboardLayout(KeyboardLayout layout);

} // namespace platform
