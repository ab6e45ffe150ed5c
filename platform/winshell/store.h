#pragma once
// The one folder this layer writes to. Registry hives, the game list and the
// store's drive C: all live under it, so a test can look at what was left behind.
#include <filesystem>
#include <string>

namespace platform::winshell {

// HEARTHKEY_ROOT when set, else ${XDG_DATA_HOME:-$HOME/.local/share}/hearthkey.
std::filesystem::path storeRoot();

// True when the path, with its symbolic links resolved as far as they exist,
// lies inside the root (the root itself included).
bool isInsideRoot(const std::filesystem::path& hostPath);

// One line appended to <root>/journal.txt for each change, in order.
void journal(const std::string& line);

} // namespace platform::winshell
