#pragma once
// A message box drawn on the X display by the process that calls it, on a connection of its own.
#include <string>

namespace platform {

// The program that shows the box for the game, beside the game's own; its arguments are the
// game's process id, the title and the text.
constexpr const char* kMessageBoxProgram = "ovenrush-box";

// Shows the box (the title, the text wrapped to a readable width, an OK button) and returns
// once the player closes it: OK, Enter, Escape or the window manager's close. False, at once,
// when no display or no font can be opened. Ends the process (status 1) if the display goes
// away meanwhile, without running exit handlers: meant for a process of its own.
bool showMessageBoxOnDisplay(const std::string& title, const std::string& text);

} // namespace platform
