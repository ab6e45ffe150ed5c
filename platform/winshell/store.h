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
// true when the path is a folder then.
bool makeStoreFolders(const std::filesystem::path& folder);

enum class eStoreEntry { none, file, folder, other };

// What stands at a path inside the store, a link not followed (other).
eStoreEntry storeEntry(const std::filesystem::path& hostPath);

// Writes a regular file afresh in a folder that stands; false when it fails.
bool writeStoreFile(const std::filesystem::path& file, const std::string& bytes);

// Reads a regular file of at most maxSize bytes.
bool readStoreFile(const std::filesystem::path& file, std::string& bytes, uint64_t maxSize);

// Removes a file, or a folder with everything in it (links inside are removed, not
// followed). False when something stays.
bool removeStoreEntry(const std::filesystem::path& hostPath);

// The entries of a folder inside the store, sorted by name; empty when it cannot be read.
std::vector<FolderEntry> storeFolderEntries(const std::filesystem::path& folder);

// One line appended to <root>/journal.txt for each change, in order.
void journal(const std::string& line);

} // namespace platform::winshell
