#include "platform/window/cSingleInstance.h"

#include "platform/fs/safeFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

cSingleInstance* g_holder = nullptr;
int g_holderListener = -1;

// A folder we may trust: ours, a real folder, closed to everybody else.
bool isPrivateFolder(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

bool fillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

bool peerIsUs(int fd)
{
    ucred cred{};
    socklen_t size = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 && cred.uid == ::getuid();
}

// Asks the holder to show its window; gives up quietly when it does not answer.
void notifyHolder(const std::string& socketPath)
{
    sockaddr_un address{};
    if (!fillAddress(socketPath, address))
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && peerIsUs(fd)) {
        const char request[] = "show\n";
        [[maybe_unused]] const auto sent = ::send(fd, request, sizeof request - 1, MSG_NOSIGNAL);
    }
    ::close(fd);
}

} // namespace

cSingleInstance::cSingleInstance(std::string key, std::string lockFolder)
    : m_key(std::move(key)),
      m_lockFolder(std::move(lockFolder))
{
}

cSingleInstance::~cSingleInstance()
{
    if (g_holder == this) {
        g_holder = nullptr;
        g_holderListener = -1;
    }
    if (m_listener >= 0) {
        ::close(m_listener);
        ::unlink(m_socketPath.c_str());
    }
    if (m_lock >= 0)
        ::close(m_lock);
}

std::string cSingleInstance::runtimeFolder()
{
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && xdg[0] == '/' && isPrivateFolder(xdg))
        return xdg;
    const char* tmp = std::getenv("TMPDIR");
    std::string base = (tmp && tmp[0] == '/') ? tmp : "/tmp";
    const std::string folder = base + "/ovenrush-" + std::to_string(::getuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return isPrivateFolder(folder) ? folder : std::string();
}

bool cSingleInstance::claim()
{
    if (m_lock >= 0)
        return true;
    const std::string folder = runtimeFolder();
    const std::string lockFolder = m_lockFolder.empty() ? folder : m_lockFolder;
    if (lockFolder.empty() || m_key.empty() || m_key.find('/') != std::string::npos)
        return true;
    const std::string lockPath = lockFolder + "/" + m_key + ".lock";
    m_socketPath = folder.empty() ? std::string() : folder + "/" + m_key + ".sock";

    // Not a link, nor anything that blocks on opening: a planted name cannot lock us out.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return true;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return true;
    }
    // Made by an older copy or under a looser umask: the lock is the owner's alone, as every file of the game.
    keepToOwner(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        // The holder wrote its socket's path into the lock file.
        char named[sizeof(sockaddr_un::sun_path)] = {};
        const ssize_t n = held ? ::pread(fd, named, sizeof named - 1, 0) : -1;
        ::close(fd);
        if (!held)
            return true;
        notifyHolder(n > 0 ? std::string(named, static_cast<size_t>(n)) : m_socketPath);
        return false;
    }
    m_lock = fd;

    // We hold the lock, so any socket file left there belongs to a copy that died.
    sockaddr_un address{};
    if (m_socketPath.empty() || !fillAddress(m_socketPath, address))
        return true;
    ::unlink(m_socketPath.c_str());
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return true;
    const mode_t old = ::umask(077);
    const bool bound = ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::umask(old);
    if (!bound || ::listen(listener, 4) != 0) {
        ::close(listener);
        return true;
    }
    m_listener = listener;
    g_holder = this;
    g_holderListener = listener;
    if (::ftruncate(m_lock, 0) == 0) {
        [[maybe_unused]] const auto written = ::pwrite(m_lock, m_socketPath.data(), m_socketPath.size(), 0);
    }
    return true;
}

bool cSingleInstance::takeShowRequest()
{
    if (!g_holder || g_holderListener < 0)
        return false;
    bool asked = false;
    for (;;) {
        const int fd = ::accept4(g_holderListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            break;
        // Only a copy run by the same user may move our window.
        if (peerIsUs(fd))
            asked = true;
        ::close(fd);
    }
    return asked;
}

std::string programFileName()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return path.filename().string();
}

} // namespace platform
