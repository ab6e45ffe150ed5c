#pragma once
// The one folder this layer writes to. Registry hives, the game list and the store's
// drive C: all live under it, so a test can look at what was left behind. It is this
// user's alone: its folders are made 0700, and a root another user owns, others may
// write in, or that is reached through a link another account could plant is refused,
// reads and writes alike.
//
// A call of the library opens the store once: the root is checked from the top of the
// file system down, each folder opened relative to the one above it, and every read and
// write of the call is made relative to that descriptor. Host paths only name places
// below it; nothing is looked up by path again and no link inside is followed. Every
// operation of this layer is handed the store it works in: without one nothing is read
// or written (nothing walks from the top again).
#include "gameexplorer/winshell/cDescriptor.h"
#include "platform/fs/folders.h"

#include <fcntl.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace winshell {

// unreachable: a link, a file or an unreadable folder stands on the way to the path,
// so nobody can tell what is there.
enum class eStoreEntry { none, file, folder, other, unreachable };

class cRegistrationStore {
public:
    // How every folder of the store is opened: never through a link at its name.
    static constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

    // Opens the store of HEARTHKEY_ROOT when set (a full path only), else of
    // $XDG_DATA_HOME/hearthkey when XDG_DATA_HOME is a full path, else of
    // <home>/.local/share/hearthkey. Nothing is made yet: missing folders are made on
    // the first write. A refusal is said once.
    cRegistrationStore();
    ~cRegistrationStore();
    cRegistrationStore(const cRegistrationStore&) = delete;
    cRegistrationStore& operator=(const cRegistrationStore&) = delete;

    // Locks the root for as long as this object lives, once it stands (now, or when it is
    // made): calls of the library on one store run one after the other.
    void holdForTheCall();

    // True once anything was refused while it lived, a missing home included.
    bool refused() const { return m_state == eState::refused; }
    // True when the root stands and is open.
    bool isOpen() const { return m_state == eState::open; }
    // Where the root is, as a full path without "." parts; empty when refused.
    std::filesystem::path location() const;

    // True when the path lies inside the root (the root itself included), the store is
    // not refused and no link stands on the way to it.
    bool isInside(const std::filesystem::path& hostPath);

    // Makes the root and the folders of a path inside it that are missing, 0700 each;
    // true when the path is a folder then, else why says what stands in the way.
    bool makeFolders(const std::filesystem::path& folder, std::string* why = nullptr);

    // What stands at a path inside the store, a link not followed (other). For other and
    // unreachable, why says what stands where, in words.
    eStoreEntry entry(const std::filesystem::path& hostPath, std::string* why = nullptr);

    // Writes a regular file whole or not at all, in a folder that stands: a temporary file
    // beside it, renamed over the name. The temporaries earlier calls left there go first. False when it fails, with
    // why naming the folder and the reason (not writable by this account, full, a link).
    bool writeFile(const std::filesystem::path& file, const std::string& bytes, std::string* why = nullptr);

    // Reads a regular file of at most maxSize bytes; why says what is wrong when it
    // stands but cannot be read (a link, a FIFO, a device, a second name, a larger file).
    bool readFile(const std::filesystem::path& file, std::string& bytes, uint64_t maxSize, std::string* why = nullptr);

    // Removes a file, or a folder with everything in it (links inside are removed, not
    // followed), and the temporaries earlier calls left beside it. False when something stays; why names it.
    bool removeEntry(const std::filesystem::path& hostPath, std::string* why = nullptr);

    // The entries of a folder inside the store, sorted by name. True also when the folder
    // is missing (no entries); false, with why, when it stands but cannot be read.
    bool readFolder(const std::filesystem::path& folder, std::vector<platform::FolderEntry>& entries,
                    std::string* why = nullptr);
    // The same, empty whatever the reason.
    std::vector<platform::FolderEntry> folderEntries(const std::filesystem::path& folder);

    // One line appended to <root>/journal.txt for each change, in order. A line that
    // cannot be written is said on standard error (once per process) and false.
    bool journal(const std::string& line);

    // Why a write in a folder failed, from the system's error number, naming the folder.
    static std::string whyNotWritten(const std::string& folder, int error);

private:
    enum class eState { open, missing, unwritable, refused };
    struct Part {
        std::string name;
        bool inHome = false; // a part of the home folder, which is never made
    };
    struct cWalk;
    struct cPlace;
    enum class eStep { next, done };

    // Reaching the root: every folder from "/" down, checked on its descriptor.
    void walk(const std::vector<Part>& parts);
    eStep stepInto(cWalk& walk, const Part& part);
    eStep noteMissing(cWalk& walk, const Part& part, const std::string& shown);
    eStep followLink(cWalk& walk, const Part& part);
    bool makeMissing();
    bool isTrustedAbove(int folder, const std::string& shown);
    bool isTrustedRoot(int folder);
    void lockRoot();
    static std::string whyNotOpened(int error, bool isRoot, const std::string& shown, uid_t owner);
    void refuse(const std::string& why);
    void refuseNoHome(const std::string& why);
    // Nothing can be made on the way to the root; why is said by each write.
    void cannotMake(const std::string& why);

    // A folder below the root (an empty path is the root itself), opened without following
    // links; with make, the root and the folders that are missing are made 0700 each. Not
    // open when it cannot be, or when the store is refused; why then names what stands in
    // the way, and stays empty when a folder is simply missing.
    cDescriptor openFolder(const std::filesystem::path& inside, bool make, std::string* why = nullptr);
    // The part of a host path below the root; false when it is not inside.
    bool insideOf(const std::filesystem::path& host, std::filesystem::path& inside) const;
    // The folder that holds a path inside the store, and the path's own name.
    bool placeOf(const std::filesystem::path& host, bool makeRoot, cPlace& place, std::string* why = nullptr);
    std::string shownPath(const std::filesystem::path& host) const;

    eState m_state = eState::refused;
    std::string m_location;
    cDescriptor m_root;
    // While the root is missing: the deepest folder that stands, where it is, and the
    // names below it down to the root.
    cDescriptor m_deepest;
    std::string m_deepestPath;
    std::vector<std::string> m_missing;
    std::string m_cannotMake;
    bool m_locking = false;
    bool m_locked = false;
};

} // namespace winshell
