#pragma once
// Message boxes and the mouse cursor over the window.
#include <string>

namespace platform {

// Shows a warning box with an OK button where a display is there; where none is (offscreen or
// dummy video, no display server, or OVENRUSH_NO_DIALOGS set) the text goes to standard error.
void showMessageBox(const std::string& title, const std::string& text);

// True when message boxes would be written to standard error instead of shown.
bool dialogsAreHeadless();

void setCursorVisible(bool visible);
bool isCursorVisible();

} // namespace platform
