#pragma once
// The game's window-message hook: sound and running screens follow the focus,
// typed keys feed the developer codes, Alt+Enter switches the display. It
// never stops the engine's own handling.
#include <cstdint>

int64_t gameMessageHook(uint32_t message, uint64_t wParam, int64_t lParam, bool& passOn);
