#pragma once
// Folders, application-data roots and full paths: the stand-ins for the
// system's folder enumeration, folder creation, shell folders and full-path
// calls. Paths are UTF-8 with '/' separators.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct FolderEntry {
    std::string name;
    bool isFolder = false;
    bool isLink = false;
};

// The entries of one folder, '.' and '..' left out, sorted by name so that
// every run sees the same order. Empty when the folder cannot be read.
std::vector<FolderEntry> listFolder(const std::string& path);

// What a path names, links followed: the same pair means the same file or
// folder, whatever way it was reached. False when it cannot be read.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator<(const FileIdentity& other) const
    {
        return device != other.device ? device < other.device : inode < other.inode;
    }
};
bool fileIdentity(const std::string& path, FileIdentity& identity);

// Creates one folder for its owner alone (0700, whatever the umask).
// False when it fails, also when it already exists.
bool createFolder(const std::string& path);

// True when path is a folder this process may create files in.
bool isWritableFolder(const std::string& path);

// The user's home folder: HOME when it is a full path, else the account's in
// the password database; empty when neither gives a full path.
std::string homeFolder();

// Tests replace the password database's answer (the account's home folder,
// empty for none); an empty function restores the real lookup.
void setAccountHomeSource(std::function<std::string()> source);

// The per-user and the shared application-data roots, each ending in '/'.
// OVENRUSH_USER_DIR and OVENRUSH_COMMON_DIR name the root itself; otherwise
// the XDG config (user) or data (shared) folder, then '/', appFolder, '/'.
// An XDG folder that is not a full path is ignored; empty when there is no
// home folder to put the root below either.
std::string userRootFolder(const std::string& appFolder);
std::string commonRootFolder(const std::string& appFolder);

// The folder that holds the running program, ending in '/'; empty when the
// system cannot tell.
std::string programFolder();

// OVENRUSH_DATA_DIR when set, else the folder given.
std::string dataFolder(const std::string& given);

// The absolute, lexically normal form of a path; a trailing '/' is kept.
std::string fullPath(const std::string& path);

// base + relative, with every component of relative that does not exist as
// written replaced by an existing one of the same name in another letter
// case (the first in name order). Components that exist in no case stay as
// written. Both '/' and '\' separate components of relative.
std::string matchCase(const std::string& base, const std::string& relative);

// Moves a file over another in one step (the old one is replaced whole or
// not at all). False when it fails.
bool replaceFile(const std::string& from, const std::string& to);

} // namespace platform
