#pragma once
// A display server of the test's own (a virtual frame buffer on a free display
// number), for the few tests that need a real X connection; and a client of it
// that acts as another program or a window manager would.
#include <X11/Xlib.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class cPrivateDisplay {
public:
    // A screen of the given size ("1024x768"), 24 bits deep.
    explicit cPrivateDisplay(const char* screenSize = "1024x768")
    {
        const std::string screen = std::string(screenSize) + "x24";
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        const std::string fd = std::to_string(pipeEnds[1]);
        m_server = ::fork();
        if (m_server == 0) {
            ::close(pipeEnds[0]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", screen.c_str(),
                     static_cast<char*>(nullptr));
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
