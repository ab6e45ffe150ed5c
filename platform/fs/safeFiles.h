#pragma once
// Writes and reads that a planted link, a FIFO or a device in a store cannot
// turn against the program: links at the written name are not followed, only
// regular files are read, and nothing blocks on opening.
// Every file written here is its owner's alone (0600, whatever the umask); an older
// file open to others is tightened when it is written again.
//
// Each operation has a descriptor form (the ...At functions): the name is taken in an
// open folder and nothing is looked up by path again. The path forms are those with
// AT_FDCWD, where the name is the path.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// What a read or an append takes at its name besides a plain regular file.
enum class eLinks {
    followed, // a symbolic link is followed
    refused, // a symbolic link fails
    // A symbolic link fails, and so does a file with another name (a hard link), which
    // may be a file outside the folder the name is in.
    onlyName,
};

// What stands at a name in an open folder, a link not followed, in words: "a file",
// "a folder", "a symbolic link", "a FIFO", "a device", "a socket", or "unreadable (...)".
std::string entryKindAt(int folder, const std::string& name);

// The descriptor forms of the functions below. why, when given, says in words what
// stood in the way ("it is a FIFO, not a regular file", "it has another name (a hard
// link)", "it is larger than N bytes").
bool writeNewFileAt(int folder, const std::string& name, const void* data, size_t size);
bool replaceFileAt(int folder, const std::string& name, const void* data, size_t size);
bool appendToFileAt(int folder, const std::string& name, const std::string& bytes, eLinks links,
                    std::string* why = nullptr);
bool readRegularFileAt(int folder, const std::string& name, std::string& bytes, uint64_t maxSize, eLinks links,
                       std::string* why = nullptr);

// Makes path afresh with the bytes, synced: whatever stands at that name, a
// link too, is removed first and never followed. For the temporary file of a
// replacement; false when a step fails, with errno the failed step's.
bool writeNewFile(const std::string& path, const void* data, size_t size);

// Why a write failed, for the player, from its errno: a full disk, a read-only
// folder, or the system's own words.
std::string describeWriteError(int error);

// Syncs the folder that holds path, so that a rename in it outlives a crash.
bool syncFolderOf(const std::string& path);

// Replaces the file at path whole: the bytes go to path + ".tmp" (made afresh;
// whatever stands at that name, a link too, is removed first and never
// followed), are synced, moved over path, and the folder is synced. False when
// a step fails, with errno the failed step's; the old file is then untouched.
bool replaceFileContents(const std::string& path, const void* data, size_t size);

// Tightens an open file of this user's to 0600 when it is open to others
// (an older file, a looser umask); another user's file is left as it is.
void keepToOwner(int fd);

// Appends the bytes to a regular file, creating it when missing; a link or
// anything but a regular file at path makes it fail. The bytes go in whole or not at all:
// a write cut short (a full disk, a file-size limit) is taken back.
bool appendToFile(const std::string& path, const std::string& bytes);

// Reads a whole regular file of at most maxSize bytes. False for a missing
// file, a folder, a FIFO, a device, a link when noFollow, or a larger file.
bool readRegularFile(const std::string& path, std::string& bytes, uint64_t maxSize, bool noFollow = false);

// Moves whatever stands at path (a file, a folder, a link, not followed) to
// the first free name of path + ".bad", path + ".bad.1", path + ".bad.2", ...
// so that nothing kept aside earlier is replaced. The name it is kept under;
// empty when it could not be moved or every name up to ".bad.999" is taken.
std::string setAside(const std::string& path);

} // namespace platform
