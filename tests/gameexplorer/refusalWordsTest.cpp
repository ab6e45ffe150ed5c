// A folder of the store this account may not write in: the call names that folder and
// that reason, not a missing folder or a full disk.
#include "gameexplorer/winshell/tempStore.h"
#include "otherAccount.h"
#include "storeFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The account every case hands the store's folders to with chown and runs the copied program as.
constexpr uid_t kOtherUser = accounttest::kNobody;

// The program as another account in the folder; its exit status, standard error in said.
int runAs(uid_t user, const fs::path& program, const fs::path& folder, const std::string& arguments, std::string& said)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = ::fork();
    // The child points standard error at the pipe before it changes folder and account, so the
    // shell's messages reach the parent too. Exit 99 marks a failed chdir or account switch and 98
    // a failed exec; neither is a status any case expects.
    if (child == 0) {
        ::dup2(pipeEnds[1], 2);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        if (::chdir(folder.c_str()) != 0 || !accounttest::becomeAccount(user))
            ::_exit(99);
        ::execl("/bin/sh", "sh", "-c", ("exec '" + program.string() + "' " + arguments).c_str(), nullptr);
        ::_exit(98);
    }
    ::close(pipeEnds[1]);
    // The parent closed its write end first, so read returns 0 once the child's copies are closed.
    // Without that close the loop would never see the end.
    said.clear();
    char buffer[512];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, size_t(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which matches no case's status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(RefusalWords, AFolderNotWritableByThisAccountIsNamed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can act as another account";
    const accounttest::cProgramCopy run(HEARTHKEY_RUN, {HEARTHKEY_LIBRARY}, kOtherUser);
    if (!run.reason().empty())
        GTEST_SKIP() << run.reason();
    cTempStore store;
    const fs::path root = store.root();
    const fs::path install = store.outer() / "install";
    writeText(install / "tasks.xml", "<GameTasks><PlayTasks><Task><Name>Play</Name><Path>Game\\Ovenrush.exe</Path>"
                                     "</Task></PlayTasks></GameTasks>");
    // The outer folder is opened to group and others for reading and entering, so the other
    // account can reach the install folder.
    fs::permissions(store.outer(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    const struct {
        const char* folder; // made 0500, the account's own
        int status;
        std::string words;
    } cases[] = {
        {"", 1,
         "the game list " + (root / "gameexplorer").string() + " cannot be made: " + root.string() +
             " is not writable by this account"},
        {"gameexplorer", 1,
         "was not written, nothing of it stays: " + (root / "gameexplorer").string() +
             " is not writable by this account"},
        {"drive_c", 2, "was not made: " + (root / "drive_c").string() + " is not writable by this account"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty root, and the root and the case's folder go to the other
        // account with owner-only rights. With folder "" both paths name the root itself.
        fs::remove_all(root);
        fs::create_directories(root / c.folder);
        for (const fs::path& made : {root, root / c.folder}) {
            ASSERT_EQ(::chown(made.c_str(), kOtherUser, kOtherUser), 0);
            fs::permissions(made, fs::perms::owner_all);
        }
        // Only the case's folder loses write. In the drive_c case, exit 2 is the status for task
        // shortcuts that were not made.
        fs::permissions(root / c.folder, fs::perms::owner_read | fs::perms::owner_exec);
        std::string said;
        EXPECT_EQ(runAs(kOtherUser, run.path(), install, "/add /gexml tasks.xml /launch Ovenrush.exe", said), c.status)
            << said;
        EXPECT_NE(said.find(c.words), std::string::npos) << c.folder << ": " << said;
    }
}
