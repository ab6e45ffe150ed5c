#pragma once
// The calling process: its command line as one text.
#include <string>

namespace winshell {

// The process's arguments joined into one text, the first being the program.
// Arguments with blanks (or empty ones) are quoted; a double quote inside an
// argument cannot be written in this form and is left out.
const char* processCommandLine();

} // namespace winshell
