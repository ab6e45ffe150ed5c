#pragma once
// The store's root folder, held open while a call of the library runs. It is
// checked once from the top of the file system down, each folder opened relative
// to the one above it without following a link another account could plant, and
// the call's every read and write is made relative to that descriptor: nothing the
// check did not see is written. A refusal is said once and kept for the call.
#include "platform/winshell/cDescriptor.h"

#include <fcntl.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform::winshell {

class cStore {
public:
    // How every folder of the store is opened: never through a link at its name.
    static constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

    // Opens the store; while it lives it is the active one, unless one was already.
    // Nothing is made yet: missing folders are made on the first write.
    cStore();
    ~cStore();
    cStore(const cStore&) = delete;
    cStore& operator=(const cStore&) = delete;

    // The store of the running call, or nullptr.
    static cStore* active();

    // True once anything was refused while it lived, a missing home included.
    bool refused() const { return m_state == eState::refused; }
    // Where the root is, as a full path without "." parts; empty when refused.
    std::filesystem::path location() const;

    // True when the root stands and is open.
    bool isOpen() const { return m_state == eState::open; }

    // A folder below the root (an empty path is the root itself), opened without
    // following links; with make, the root and the folders that are missing are made
    // 0700 each. Not open when it cannot be, or when the store is refused; why then
    // names what stands in the way, and stays empty when a folder is simply missing.
    cDescriptor openFolder(const std::filesystem::path& inside, bool make, std::string* why = nullptr);

    // What stands at a name in an open folder, in words ("a symbolic link", "a FIFO").
    static std::string kindAt(int folder, const std::string& name);

private:
    enum class eState { open, missing, unwritable, refused };
    struct Part {
        std::string name;
        bool inHome = false; // a part of the home folder, which is never made
    };

    void walk(const std::vector<Part>& parts);
    bool makeMissing();
    bool isTrustedAbove(int folder, const std::string& shown);
    bool isTrustedRoot(int folder);
    void refuse(const std::string& why);
    void refuseNoHome(const std::string& why);

    eState m_state = eState::refused;
    std::string m_location;
    cDescriptor m_root;
    // While the root is missing: the deepest folder that stands, where it is, and the
    // names below it down to the root.
    cDescriptor m_deepest;
    std::string m_deepestPath;
    std::vector<std::string> m_missing;
};

} // namespace platform::winshell
