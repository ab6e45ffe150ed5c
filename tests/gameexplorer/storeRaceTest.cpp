// The store's root, or a folder above it, swapped with a link while the library adds
// and removes the game: whatever the timing, nothing lands anywhere but the store the
// check saw, and a call that refused the store fails.
#include "gameexplorer/gameExplorerEntry.h"
#include "gameexplorer/winshell/tempStore.h"
#include "otherAccount.h"
#include "storeFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <random>

namespace fs = std::filesystem;

namespace {

// The task document written into the install folder before every run. The doubled backslash is one
// backslash in the file, so the task's path reads Game\Ovenrush.exe.
const char* const kTasks = "<GameTasks><PlayTasks><Task><Name>Play</Name><Path>Game\\Ovenrush.exe</Path></Task>"
                           "</PlayTasks></GameTasks>";
// Each case makes 20 calls, alternating add and remove. Even runs add and odd runs remove, so
// every remove follows an add made while the racer was already running.
constexpr int kRuns = 20;
// The account the racer becomes in the case that needs another user. That case runs only when the
// test itself is the superuser.
constexpr uid_t kOtherUser = accounttest::kNobody;

// A counter the racer and the test share across fork.
std::atomic<long>* sharedCounter()
{
    // The mapping is anonymous and shared, so increments made by the forked racer are seen by the
    // parent. With an ordinary allocation each process would hold its own copy, and the parent
    // would always read 0.
    void* memory =
        ::mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // The atomic is built in place in the mapping. The function returns nullptr when the mapping
    // fails, and the test asserts against that before it starts the racer.
    return memory == MAP_FAILED ? nullptr : new (memory) std::atomic<long>(0);
}

// Runs one step of the racer, 0 to 300 microseconds apart, until it is killed.
pid_t startRacer(const std::function<void()>& step, std::atomic<long>* steps, uid_t user)
{
    // The parent gets the racer's pid back, or -1 if fork failed, which the caller's ASSERT_GT
    // catches. Only the child falls through into the loop.
    const pid_t racer = ::fork();
    if (racer != 0)
        return racer;
    // The racer changes account only when the case names one other than the test's own. If it
    // cannot become that account, it exits with 2 and never steps, which the later swaps > 0 check
    // reports.
    if (user != ::geteuid() && !accounttest::becomeAccount(user))
        ::_exit(2);
    // Seeded by pid, so racers of different cases keep different paces. pace() % 300 gives a pause
    // of 0 to 299 microseconds, which spreads the steps across every moment of the library's check
    // and use.
    std::mt19937 pace(static_cast<unsigned>(::getpid()));
    for (;;) {
        step();
        // The counter rises after every step whether the rename or link inside it worked or not.
        // It counts steps tried, not swaps that took.
        steps->fetch_add(1);
        ::usleep(pace() % 300);
    }
}

struct RunResult {
    // True when the child was killed by a signal or exited with a non-zero status.
    bool failed = false;
    // Everything the child wrote to standard error, searched later for the refusal and for the
    // library's prefix.
    std::string said;
};

// One add or remove in a process of its own, as the installer's each is.
RunResult runAction(bool remove, const fs::path& install)
{
    // The pipe carries the child's standard error to the parent, so each call's own messages can
    // be read apart from the others.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {true, "no pipe"};
    const pid_t child = ::fork();
    // The child points its stderr at the pipe and closes both original ends. Once the child exits,
    // the parent's read sees end-of-file.
    if (child == 0) {
        ::dup2(pipeEnds[1], 2);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        // The action runs from the install folder so that the relative names tasks.xml and
        // Ovenrush.exe resolve there. If the folder cannot be entered, the child exits 3, which
        // counts as failed.
        if (::chdir(install.c_str()) != 0)
            ::_exit(3);
        // A negative status means failure and the child exits 1. Zero and positive statuses exit 0
        // and count as done.
        const winshell::Status status = runGameExplorerAction(remove, "tasks.xml", "Ovenrush.exe");
        ::_exit(status < 0 ? 1 : 0);
    }
    ::close(pipeEnds[1]);
    RunResult result;
    char buffer[512];
    // Reads until end-of-file. End-of-file comes only after the parent has closed its own write
    // end, which is why that close comes first; without it the read would never return.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        result.said.append(buffer, size_t(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    return result;
}

// Counts every file, folder and link below folder. An error stops the count, so a folder that was
// never made counts 0 instead of failing the test.
size_t entriesBelow(const fs::path& folder)
{
    size_t count = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        ++count;
    return count;
}

struct RaceCase {
    const char* name;
    // A case that needs chown or a change of account is skipped, with a note on stdout, unless the
    // test runs as the superuser.
    bool needsSuperuser;
    uid_t racerUser;
    // Makes the folders; returns the root to give and the racer's step.
    std::function<fs::path(const fs::path& outer, std::function<void()>& step)> prepare;
    // The folders nothing may be written in.
    std::vector<const char*> outside;
    // When true, every run must fail. Otherwise a run may either succeed or be refused, but never
    // both.
    bool everyRunRefused;
};

} // namespace

TEST(StoreRace, ALinkSwappedAtTheRootOrAboveItNeverTakesAWrite)
{
    const RaceCase cases[] = {
        {"the root exchanged with a link to a folder of the user's",
         false,
         ::geteuid(),
         [](const fs::path& outer, std::function<void()>& step) {
             // The step swaps root and the swap link atomically with RENAME_EXCHANGE. At any
             // moment the name root is either the real folder or a link to elsewhere, and each
             // step flips it.
             fs::create_directories(outer / "root");
             fs::create_directories(outer / "elsewhere");
             fs::create_directory_symlink(outer / "elsewhere", outer / "swap");
             step = [outer] {
                 ::renameat2(AT_FDCWD, (outer / "root").c_str(), AT_FDCWD, (outer / "swap").c_str(), RENAME_EXCHANGE);
             };
             return outer / "root";
         },
         {"elsewhere"},
         false},
        {"a folder above exchanged with a link to a folder open to all",
         false,
         ::geteuid(),
         [](const fs::path& outer, std::function<void()>& step) {
             // Both trees hold a folder called root. After an exchange, above/root still resolves,
             // but through the link into open.
             fs::create_directories(outer / "above/root");
             fs::create_directories(outer / "open/root");
             // perms::all makes open writable by every user, so a root reached through it must be
             // refused.
             fs::permissions(outer / "open", fs::perms::all);
             fs::create_directory_symlink(outer / "open", outer / "swap");
             step = [outer] {
                 ::renameat2(AT_FDCWD, (outer / "above").c_str(), AT_FDCWD, (outer / "swap").c_str(), RENAME_EXCHANGE);
             };
             return outer / "above/root";
         },
         {"open/root"},
         false},
        {"a link planted and removed where the root is still to be made",
         false,
         ::geteuid(),
         [](const fs::path& outer, std::function<void()>& step) {
             fs::create_directories(outer / "elsewhere");
             // Shared by every copy of the step. It numbers the folders moved aside as made-1,
             // made-2 and so on, so each rename gets a free name.
             auto moved = std::make_shared<int>(0);
             step = [outer, moved] {
                 const fs::path root = outer / "root";
                 // When the link can be made, it stands for 100 microseconds and is then removed.
                 // When it cannot, a folder is taken to be at the name; it is renamed aside so the
                 // library must make the root again.
                 if (::symlink((outer / "elsewhere").c_str(), root.c_str()) == 0) {
                     ::usleep(100);
                     ::unlink(root.c_str());
                 } else {
                     // The library made it: moved aside, so that it is made again.
                     ::rename(root.c_str(), (outer / ("made-" + std::to_string(++*moved))).c_str());
                 }
             };
             return outer / "root";
         },
         {"elsewhere"},
         false},
        {"another user plants and removes a link at the root's name in their folder",
         true,
         kOtherUser,
         [](const fs::path& outer, std::function<void()>& step) {
             // outer is set to 0755 so the other account can reach its folders. theirs and target
             // are given to that account, and target is opened to every user.
             fs::permissions(outer, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
             for (const char* folder : {"theirs", "target"}) {
                 fs::create_directories(outer / folder);
                 EXPECT_EQ(::chown((outer / folder).c_str(), kOtherUser, kOtherUser), 0);
             }
             fs::permissions(outer / "target", fs::perms::all);
             // Run as the other account, the step makes theirs/root a link to target for 100
             // microseconds. The root given sits in a folder another user owns, so every run must
             // be refused.
             step = [outer] {
                 ::symlink((outer / "target").c_str(), (outer / "theirs/root").c_str());
                 ::usleep(100);
                 ::unlink((outer / "theirs/root").c_str());
             };
             return outer / "theirs/root";
         },
         {"target"},
         true},
    };
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsSuperuser && ::geteuid() != 0) {
            std::cout << "skipped without the superuser: " << c.name << "\n";
            continue;
        }
        // The store's constructor points HEARTHKEY_ROOT at its own root. The setenv below replaces
        // that with the case's root before any call is forked, so the children inherit it.
        cTempStore store;
        const fs::path install = store.outer() / "install";
        writeText(install / "tasks.xml", kTasks);
        std::function<void()> step;
        // prepare fills step and must run before the racer is forked, since the racer runs its own
        // copy of step as it was at fork time.
        const fs::path root = c.prepare(store.outer(), step);
        setenv("HEARTHKEY_ROOT", root.c_str(), 1);

        std::atomic<long>* swaps = sharedCounter();
        ASSERT_NE(swaps, nullptr);
        const pid_t racer = startRacer(step, swaps, c.racerUser);
        ASSERT_GT(racer, 0);
        // refused counts runs whose messages contain "is refused". refusedButDone counts those
        // that still exited 0, which must stay 0. done counts every run that exited 0.
        int refused = 0;
        int refusedButDone = 0;
        int done = 0;
        for (int run = 0; run < kRuns; ++run) {
            const RunResult result = runAction(run % 2 == 1, install);
            const bool said = result.said.find("is refused") != std::string::npos;
            refused += said ? 1 : 0;
            refusedButDone += said && !result.failed ? 1 : 0;
            done += result.failed ? 0 : 1;
            if (c.everyRunRefused) {
                EXPECT_TRUE(result.failed) << result.said;
            }
            // A call that fails says why; the installer's own line alone tells nothing.
            if (result.failed) {
                // Each failed run must carry a line with the library's prefix "hearthkey: ".
                EXPECT_NE(result.said.find("hearthkey: "), std::string::npos) << "run " << run;
            }
        }
        ::kill(racer, SIGKILL);
        ::waitpid(racer, nullptr, 0);
        // Any entry below an outside folder is a write that escaped the checked store. For
        // example, one shortcut written through the swapped link makes this 1 and fails the case.
        size_t writtenOutside = 0;
        for (const char* folder : c.outside)
            writtenOutside += entriesBelow(store.outer() / folder);
        std::cout << c.name << ": " << kRuns << " runs, " << swaps->load() << " swaps, " << done << " done, " << refused
                  << " refused, " << refusedButDone << " refused yet done, " << writtenOutside << " written outside\n";
        EXPECT_EQ(refusedButDone, 0);
        EXPECT_EQ(writtenOutside, 0u);
        // At least one step must have run, or the case raced nothing.
        EXPECT_GT(swaps->load(), 0);
        ::munmap(swaps, sizeof(std::atomic<long>));
        if (c.racerUser != ::geteuid()) {
            // What the other user's folder holds now is theirs alone.
            for (const auto& entry : fs::directory_iterator(store.outer() / "theirs")) {
                // symlink_status does not follow the entry, so a link left by the racer passes. A
                // folder or file here would have been made by the library.
                EXPECT_TRUE(fs::is_symlink(entry.symlink_status())) << entry.path();
            }
        }
    }
}
