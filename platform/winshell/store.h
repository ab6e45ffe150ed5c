#pragma once
// The one folder this layer writes to. Registry hives, the game list and the
// store's drive C: all live under it, so a test can look at what was left behind.
// It is this user's alone: its folders are made 0700, and a root another user
// owns, opens to others or reaches through a link is refused, reads and writes alike.
#include <filesystem>
#include <string>

namespace platform::winshell {

// HEARTHKEY_ROOT when set, else $XDG_DATA_HOME/hearthkey when XDG_DATA_HOME is a
// full path, else <home>/.local/share/hearthkey. Empty when there is no home folder,
// or when the root stands already and is refused (said once on standard error).
std::filesystem::path storeRoot();

// True when the path, with its symbolic links resolved as far as they exist,
// lies inside the root (the root itself included). The root is made first when
// missing: false when it cannot be, or is refused.
bool isInsideRoot(const std::filesystem::path& hostPath);

// Makes the folders of a path inside the root that are missing, 0700 each; true
// when the path is a folder then.
bool makeStoreFolders(const std::filesystem::path& folder);

// One line appended to <root>/journal.txt for each change, in order.
void journal(const std::string& line);

} // namespace platform::winshell
