#pragma once
// The one way a message for the person at the terminal leaves the program: on standard
// error, as "<title>: <text>". The game's box falls back to it where no display is; the
// registration library, run by an installer, never opens a window and says everything here.
#include <string>

namespace platform {

// Written in one piece and flushed, so that lines of two processes do not mix.
void sayMessage(const std::string& title, const std::string& text);
// The same, once in the process's life for each title and text: a fault met by every
// later step of a run is said at the first.
void sayMessageOnce(const std::string& title, const std::string& text);

} // namespace platform
