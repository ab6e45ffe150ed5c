#pragma once
// The one folder this layer writes to. Registry hives, the game list and the
// store's drive C: all live under it, so a test can look at what was left behind.
// It is this user's alone: its folders are made 0700, and a root another user
// owns, opens to others or reaches through a link is refused, reads and writes alike.
// Every operation here goes through the store's open root (cStore), never by path:
// host paths name places below it, and links below it are never followed.
#include "platform/fs/folders.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::winshell {

// HEARTHKEY_ROOT when set (a full path only), else $XDG_DATA_HOME/hearthkey when
// XDG_DATA_HOME is a full path, else <home>/.local/share/hearthkey. Empty when there
// is no home folder or the root is refused (said once on standard error).
std::filesystem::path storeRoot();

// True when the path lies inside the root (the root itself included), the store is
// not refused and no link stands on the way to it.
bool isInsideRoot(const std::filesystem::path& hostPath);

// Makes the root and the folders of a path inside it that are missing, 0700 each;
// true when the path is a folder then, else why says what stands in the way.
bool makeStoreFolders(const std::filesystem::path& folder, std::string* why = nullptr);

// unreachable: a link, a file or an unreadable folder stands on the way to the path,
// so nobody can tell what is there.
enum class eStoreEntry { none, file, folder, other, unreachable };

// What stands at a path inside the store, a link not followed (other). For other and
// unreachable, why says what stands where, in words.
eStoreEntry storeEntry(const std::filesystem::path& hostPath, std::string* why = nullptr);

// Writes a regular file afresh in a folder that stands; false when it fails.
bool writeStoreFile(const std::filesystem::path& file, const std::string& bytes);

// Reads a regular file of at most maxSize bytes; why says what is wrong when it
// stands but cannot be read (a link, a FIFO, a device, a larger file).
bool readStoreFile(const std::filesystem::path& file, std::string& bytes, uint64_t maxSize, std::string* why = nullptr);

// Removes a file, or a folder with everything in it (links inside are removed, not
// followed). False when something stays; why names it.
bool removeStoreEntry(const std::filesystem::path& hostPath, std::string* why = nullptr);

// The entries of a folder inside the store, sorted by name. True also when the folder
// is missing (no entries); false, with why, when it stands but cannot be read.
bool readStoreFolder(const std::filesystem::path& folder, std::vector<FolderEntry>& entries,
                     std::string* why = nullptr);
// The same, empty whatever the reason.
std::vector<FolderEntry> storeFolderEntries(const std::filesystem::path& folder);

// One line appended to <root>/journal.txt for each change, in order. A line that
// cannot be written is said on standard error (once per process) and false.
bool journal(const std::string& line);

} // namespace platform::winshell
