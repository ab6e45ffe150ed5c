#pragma once
// The program run as a user runs it: started headless on the sample data,
// closed from outside, its logs read afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The texts of a log file, without the time stamps and the header.
inline std::vector<std::string> logTexts(const fs::path& path)
{
    std::vector<std::string> texts;
    std::istringstream in(readFile(path));
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find(">\t");
        if (line.rfind("<", 0) == 0 && tab != std::string::npos)
            texts.push_back(line.substr(tab + 2));
    }
    return texts;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("ovenrush-program-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        m_commonDir = m_root / "common";
        fs::create_directories(m_root / "run");
        fs::permissions(m_root / "run", fs::perms::owner_all, fs::perm_options::replace);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // An empty video driver leaves SDL_VIDEODRIVER unset (no display is passed on either way).
    pid_t start(const std::string& videoDriver = "offscreen")
    {
        std::vector<std::string> env = {
            "OVENRUSH_COMMON_DIR=" + m_commonDir.string(),
            "OVENRUSH_USER_DIR=" + (m_root / "user").string(),
            "XDG_RUNTIME_DIR=" + (m_root / m_runDir).string(),
            "ALSOFT_DRIVERS=" + m_audioDrivers,
        };
        if (!m_dialogs)
            env.push_back("OVENRUSH_NO_DIALOGS=1");
        if (!videoDriver.empty())
            env.push_back("SDL_VIDEODRIVER=" + videoDriver);
        if (!m_display.empty())
            env.push_back("DISPLAY=" + m_display);
        if (!m_dataDir.empty())
            env.push_back("OVENRUSH_DATA_DIR=" + m_dataDir.string());
        env.insert(env.end(), m_environment.begin(), m_environment.end());
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("PATH=", 0) == 0 || entry.rfind("HOME=", 0) == 0 || entry.rfind("ASAN_", 0) == 0 ||
                entry.rfind("UBSAN_", 0) == 0 || entry.rfind("LSAN_", 0) == 0)
                env.push_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = OVENRUSH_PROGRAM;
        std::vector<char*> argv = {program.data()};
        if (!m_argument.empty())
            argv.push_back(m_argument.data());
        argv.push_back(nullptr);
        const std::string errorFile = (m_root / "stderr.txt").string();
        const int errorPipe = m_stderrPipe;
        const pid_t test = ::getpid();
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The game ends with the test, and its output stays off the test runner's pipe, which
            // a game left running would hold open for ever.
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != test)
                ::_exit(127);
            const int errors =
                errorPipe >= 0 ? errorPipe : ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
            if (errors < 0 || nothing < 0 || ::dup2(errors, 2) < 0 || ::dup2(nothing, 1) < 0)
                ::_exit(127);
            ::execve(program.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        EXPECT_GT(pid, 0);
        return pid;
    }

    // Waits for the program to end; -1 when it does not end in time.
    static int waitExit(pid_t pid, std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }

    // A fixed pause is not enough on a loaded machine: a SIGTERM that comes
    // before the window library catches it ends the program by the signal.
    static bool waitUntilItCatches(pid_t pid, int signal, std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        const std::string status = "/proc/" + std::to_string(pid) + "/status";
        while (std::chrono::steady_clock::now() < end) {
            std::ifstream in(status);
            std::string line;
            while (std::getline(in, line))
                if (line.rfind("SigCgt:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1u))
                    return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    bool waitForLogLine(const std::string& text, std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            const auto texts = logTexts(m_root / "common/game.log");
            if (std::find(texts.begin(), texts.end(), text) != texts.end())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::string errorOutput() const { return readFile(m_root / "stderr.txt"); }

    fs::path m_root;
    fs::path m_commonDir;
    std::string m_runDir = "run";
    std::string m_argument;
    // The sample data unless set.
    fs::path m_dataDir;
    // Standard error into this pipe's end instead of a file (a file may be what fails).
    int m_stderrPipe = -1;
    std::string m_audioDrivers = "null";
    // An X display to show the window on (with the video driver "x11").
    std::string m_display;
    // Message boxes shown on that display, instead of written to standard error.
    bool m_dialogs = false;
    // Further variables of the program's environment ("NAME=value").
    std::vector<std::string> m_environment;
};

inline size_t countOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Only the engine's own step lines; the managers' sub-steps stand between them.
inline std::vector<std::string> stepLines(const std::vector<std::string>& texts)
{
    std::vector<std::string> steps;
    for (const std::string& t : texts)
        if (t.rfind("  ", 0) != 0 || t == "  complete." || t == "  DirectX 8 or better has been found.")
            steps.push_back(t);
    return steps;
}
