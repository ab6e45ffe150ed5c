#pragma once
// One running copy per key: the first copy holds a lock file and listens on a local socket;
// a later copy finds it there, asks it to show its window, and is told to end. The lock file
// names the socket, so copies whose private folders differ still find the holder.
#include <string>

namespace platform {

class cSingleInstance {
public:
    // key: the window class name, e.g. "Quenmoor-ovenrush". lockFolder: where the lock lives,
    // beside the data it guards (the shared folder); empty for the private runtime folder.
    explicit cSingleInstance(std::string key, std::string lockFolder = {});
    ~cSingleInstance();
    cSingleInstance(const cSingleInstance&) = delete;
    cSingleInstance& operator=(const cSingleInstance&) = delete;

    // True when this copy may run: it holds the key now, or no check is possible here.
    // False when another copy holds it; that copy has been asked to restore or raise its window.
    bool claim();

    // Without waiting: true when another copy asked the holder to show its window since the last call.
    static bool takeShowRequest();

    // The private folder for the lock and the socket: $XDG_RUNTIME_DIR when it is safe, else a
    // folder of the user's own under the temporary folder; empty when neither is safe.
    static std::string runtimeFolder();

private:
    std::string m_key;
    std::string m_lockFolder;
    int m_lock = -1;
    int m_listener = -1;
    std::string m_socketPath;
};

// The running program's file name (no folder), from the system; empty when it cannot be read.
std::string programFileName();

} // namespace platform
