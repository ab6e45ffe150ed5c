#pragma once
// Tests that act as another account (only the superuser can). The account keeps none of this
// one's groups, and a program it runs is a copy in a folder of its own that every account may
// enter: the build may sit in a folder only its owner can enter (a superuser's home).
#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace accounttest {

// The account that owns nothing.
constexpr uid_t kNobody = 65534;

// This process becomes the account, in a group of its number alone; false when a step fails.
inline bool becomeAccount(uid_t user)
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0;
}

// A copy of a program and the files it loads from beside itself, in a fresh folder the account
// can enter; removed with the copy. reason() says why the account cannot run it, empty when it can.
class cProgramCopy {
public:
    cProgramCopy(const std::filesystem::path& program, std::initializer_list<std::filesystem::path> beside, uid_t user)
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "ovenrush-account-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_folder = pattern;
        const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
        fs::permissions(m_folder, open);
        for (const fs::path& file : beside) {
            fs::copy_file(file, m_folder / file.filename());
            fs::permissions(m_folder / file.filename(), open);
        }
        m_program = m_folder / program.filename();
        fs::copy_file(program, m_program);
        fs::permissions(m_program, open);
        if (!reachable(user))
            m_reason = "account " + std::to_string(user) + " cannot run " + m_program.string() +
                       ": a folder above the temporary folder is closed to it";
    }
    ~cProgramCopy()
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    cProgramCopy(const cProgramCopy&) = delete;
    cProgramCopy& operator=(const cProgramCopy&) = delete;

    const std::filesystem::path& path() const { return m_program; }
    const std::string& reason() const { return m_reason; }

private:
    // Asks the account itself: whatever the folders above, it can run the copy.
    bool reachable(uid_t user) const
    {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(becomeAccount(user) && ::access(m_program.c_str(), X_OK) == 0 ? 0 : 1);
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_program;
    std::string m_reason;
};

} // namespace accounttest
