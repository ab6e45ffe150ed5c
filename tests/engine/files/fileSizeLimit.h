#pragma once
// A full disk for one process: every write that would grow a file fails (with
// EFBIG where a full disk gives ENOSPC), and the signal that would end the
// process for it is ignored. Nothing outside the test is filled.
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace filetest {

class cFileSizeLimit {
public:
    static void set(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved());
        rlimit limit = saved();
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    static void restore() { ::setrlimit(RLIMIT_FSIZE, &saved()); }

private:
    static rlimit& saved()
    {
        static rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
        return limit;
    }
};

// Standard error caught through a pipe: a captured file would not grow under
// the limit either. Holds what the code says in a few lines, not more than
// the pipe takes.
class cStderrPipe {
public:
    cStderrPipe()
    {
        std::fflush(stderr);
        if (::pipe(m_pipe) != 0)
            return;
        m_saved = ::dup(2);
        ::dup2(m_pipe[1], 2);
        ::close(m_pipe[1]);
    }
    ~cStderrPipe() { take(); }
    std::string take()
    {
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, 2);
            ::close(m_saved);
            m_saved = -1;
            char chunk[4096];
            for (ssize_t n; (n = ::read(m_pipe[0], chunk, sizeof chunk)) > 0;)
                m_text.append(chunk, static_cast<size_t>(n));
            ::close(m_pipe[0]);
        }
        return m_text;
    }

private:
    int m_pipe[2] = {-1, -1};
    int m_saved = -1;
    std::string m_text;
};

} // namespace filetest
