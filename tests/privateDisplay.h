#pragma once
// A display server of the test's own (a virtual frame buffer on a free display
// number), for the few tests that need a real X connection; a client of it
// that acts as another program or a window manager would; a real window manager
// on it; and the environment pointed at it for a while.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

class cPrivateDisplay {
public:
    // A screen of the given size ("1024x768"), 24 bits deep; without shared memory for its
    // clients' images when asked, as a display on another machine has none.
    explicit cPrivateDisplay(const char* screenSize = "1024x768", bool sharesMemory = true)
    {
        const std::string screen = std::string(screenSize) + "x24";
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        const std::string fd = std::to_string(pipeEnds[1]);
        std::vector<const char*> arguments = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten",
                                              "tcp",  "-screen",    "0",        screen.c_str()};
        if (!sharesMemory)
            arguments.insert(arguments.end(), {"-extension", "MIT-SHM"});
        arguments.push_back(nullptr);
        const pid_t test = ::getpid();
        m_server = ::fork();
        if (m_server == 0) {
            // A test that dies must not leave its server behind: it would hold the test runner's
            // output open, and the runner would wait on it for ever.
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != test)
                ::_exit(127);
            ::close(pipeEnds[0]);
            ::execvp("Xvfb", const_cast<char* const*>(arguments.data()));
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        char c = 0;
        while (m_server > 0 && ::read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipeEnds[0]);
        if (!number.empty())
            m_name = ":" + number;
        // A window gone between two questions (another program's, made and unmade as it starts or
        // ends) is no reason to end the test; Xlib's own handler would exit with the server left.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        if (!m_name.empty())
            m_client = XOpenDisplay(m_name.c_str());
    }
    ~cPrivateDisplay()
    {
        if (m_client)
            XCloseDisplay(m_client);
        if (m_server > 0) {
            ::kill(m_server, SIGTERM);
            ::waitpid(m_server, nullptr, 0);
        }
    }
    cPrivateDisplay(const cPrivateDisplay&) = delete;
    cPrivateDisplay& operator=(const cPrivateDisplay&) = delete;

    // Empty when no server could be started (none installed).
    const std::string& name() const { return m_name; }
    Display* client() const { return m_client; }

    // The first top-level window another client shows, 0 while there is none.
    Window firstTopLevel() const
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(m_client, DefaultRootWindow(m_client), &root, &parent, &children, &count) && count > 0)
            found = children[0];
        if (children)
            XFree(children);
        return found;
    }

private:
    pid_t m_server = -1;
    std::string m_name;
    Display* m_client = nullptr;
};

// A window manager on the display, started for a test and ended with it.
class cWindowManager {
public:
    explicit cWindowManager(const cPrivateDisplay& display)
    {
        const std::string shownOn = "DISPLAY=" + display.name();
        std::string config = "--sm-disable";
        char* argv[] = {const_cast<char*>("openbox"), config.data(), nullptr};
        std::vector<std::string> env = {shownOn};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("PATH=", 0) == 0 || std::string(*e).rfind("HOME=", 0) == 0)
                env.push_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, "openbox", &actions, nullptr, argv, envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // It manages the screen once it names itself on the root window.
        Display* other = display.client();
        const Atom check = XInternAtom(other, "_NET_SUPPORTING_WM_CHECK", False);
        for (int i = 0; m_pid > 0 && i < 250 && !m_running; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            m_running = XGetWindowProperty(other, DefaultRootWindow(other), check, 0, 1, False, XA_WINDOW, &type,
                                           &format, &count, &after, &data) == Success &&
                        count == 1;
            if (data)
                XFree(data);
            if (!m_running)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~cWindowManager()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    cWindowManager(const cWindowManager&) = delete;
    cWindowManager& operator=(const cWindowManager&) = delete;
    bool running() const { return m_running; }

private:
    pid_t m_pid = -1;
    bool m_running = false;
};

// Whether the window names the process as its own, as a window manager is told.
inline bool namesProcess(Display* display, Window window, pid_t pid)
{
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == None)
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool same = false;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        same = pid_t(*reinterpret_cast<unsigned long*>(data)) == pid;
    if (data)
        XFree(data);
    return same;
}

// The first window at or under `under` (depth first, in the server's order) that is on screen, larger
// than a dot, and that `wanted` takes; 0 while there is none. A process's hidden windows (its second
// GL context's) show nothing.
template <class Wanted>
Window findShownWindow(Display* display, Window under, const Wanted& wanted)
{
    XWindowAttributes attributes{};
    if (wanted(under) && XGetWindowAttributes(display, under, &attributes) && attributes.map_state == IsViewable &&
        attributes.width > 1 && attributes.height > 1)
        return under;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count))
        for (unsigned i = 0; i < count && !found; ++i)
            found = findShownWindow(display, children[i], wanted);
    if (children)
        XFree(children);
    return found;
}

// A variable of the environment set for a while, as it was afterwards.
class cEnvironmentSet {
public:
    cEnvironmentSet(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* before = std::getenv(name))
            m_before = before;
        ::setenv(name, value.c_str(), 1);
    }
    ~cEnvironmentSet() { m_before ? ::setenv(m_name, m_before->c_str(), 1) : ::unsetenv(m_name); }
    cEnvironmentSet(const cEnvironmentSet&) = delete;
    cEnvironmentSet& operator=(const cEnvironmentSet&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_before;
};
