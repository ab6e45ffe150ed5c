/*
 * Checks cSingleInstance, which keeps one running copy per key through a lock file and a socket.
 * Each test points XDG_RUNTIME_DIR at a fresh owner-only folder named after the process id, so the
 * files a claim creates can be found and inspected there. A claim on a held key fails and leaves a
 * show request that the holder takes once. A lock folder given to the constructor lets copies with
 * different runtime folders meet. A runtime folder open to others is passed over for one that only
 * the owner can use.
 */
#include "platform/window/cSingleInstance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Keeps both the old XDG_RUNTIME_DIR value and whether it was set at all. TearDown can then put an
// unset variable back as unset rather than as an empty one, and it removes the folder along with
// everything the claims left in it.
class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        m_hadSaved = std::getenv("XDG_RUNTIME_DIR") != nullptr;
        m_dir = fs::temp_directory_path() / ("ovenrush-si-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        // The folder is made owner-only from the start. UnsafeRuntimeFolderIsNotUsed shows that a
        // folder open to others is not used, and the stat checks below look for the socket and
        // lock here.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::replace);
        ::setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadSaved)
            ::setenv("XDG_RUNTIME_DIR", m_saved.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
    std::string m_saved;
    bool m_hadSaved = false;
};

TEST_F(SingleInstance, SecondCopyAsksTheFirstToShowItsWindowAndEnds)
{
    platform::cSingleInstance first("Quenmoor-ovenrush");
    ASSERT_TRUE(first.claim());
    // Nothing has asked yet, so a fresh claim finds no show request waiting.
    EXPECT_FALSE(platform::cSingleInstance::takeShowRequest());

    struct stat st {};
    ASSERT_EQ(::stat((m_dir / "Quenmoor-ovenrush.sock").c_str(), &st), 0);
    // 077 masks every group and other bit, and the socket must have none of them.
    EXPECT_EQ(st.st_mode & 077, 0u) << "the socket is the owner's only";
    ASSERT_EQ(::stat((m_dir / "Quenmoor-ovenrush.lock").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);

    {
        // This claim fails and asks the holder to show itself. The scope then ends the second copy
        // before the request is taken, as a second program would end after failing.
        platform::cSingleInstance second("Quenmoor-ovenrush");
        EXPECT_FALSE(second.claim());
    }
    EXPECT_TRUE(platform::cSingleInstance::takeShowRequest());
    EXPECT_FALSE(platform::cSingleInstance::takeShowRequest()) << "one request, one answer";

    platform::cSingleInstance other("Quenmoor-other");
    EXPECT_TRUE(other.claim()) << "another key is another program";
}

TEST_F(SingleInstance, KeyIsFreeAgainWhenTheHolderEnds)
{
    {
        // Destroying the holder at the end of the scope gives the key up, so a later claim in the
        // same process succeeds.
        platform::cSingleInstance first("Quenmoor-ovenrush");
        ASSERT_TRUE(first.claim());
    }
    platform::cSingleInstance next("Quenmoor-ovenrush");
    EXPECT_TRUE(next.claim());
}

// Copies started with different private folders (another TMPDIR or runtime
// folder) share the data: the lock beside it keeps them to one, and the
// second still raises the first through the socket the lock file names.
TEST_F(SingleInstance, CopiesWithDifferentPrivateFoldersMeetAtTheLockBesideTheData)
{
    const fs::path shared = m_dir / "shared";
    fs::create_directories(shared);
    // The second argument is the folder the lock is made in, here beside the shared data rather
    // than in the runtime folder.
    platform::cSingleInstance first("Quenmoor-ovenrush", shared.string());
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(fs::exists(shared / "Quenmoor-ovenrush.lock"));

    const fs::path otherPrivate = m_dir / "other";
    fs::create_directories(otherPrivate);
    fs::permissions(otherPrivate, fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("XDG_RUNTIME_DIR", otherPrivate.c_str(), 1);
    {
        platform::cSingleInstance second("Quenmoor-ovenrush", shared.string());
        // Its runtime folder is different, so only the shared lock can tell it that the key is
        // held.
        EXPECT_FALSE(second.claim());
    }
    EXPECT_TRUE(platform::cSingleInstance::takeShowRequest());

    // A link planted at the lock's name is not followed; the copy runs unchecked.
    const fs::path planted = m_dir / "planted";
    fs::create_directories(planted);
    fs::create_symlink(m_dir / "elsewhere.lock", planted / "Quenmoor-ovenrush.lock");
    platform::cSingleInstance linked("Quenmoor-ovenrush", planted.string());
    // The claim still succeeds, and the next check shows that no file was created at the link's
    // target.
    EXPECT_TRUE(linked.claim());
    EXPECT_FALSE(fs::exists(m_dir / "elsewhere.lock"));
}

TEST_F(SingleInstance, UnsafeRuntimeFolderIsNotUsed)
{
    // perms::all opens the folder to group and others. runtimeFolder must then give another
    // folder, which lstat checks so that a link in its place would not pass as a directory.
    fs::permissions(m_dir, fs::perms::all, fs::perm_options::replace);
    const std::string folder = platform::cSingleInstance::runtimeFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(fs::path(folder), m_dir);
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(st.st_uid, ::getuid());
}

// A lock left open to others (an older copy, a looser umask) is the owner's alone after a start.
TEST_F(SingleInstance, ALockOpenToOthersIsTightenedByTheNextStart)
{
    const fs::path shared = m_dir / "shared";
    fs::create_directories(shared);
    const fs::path lock = shared / "Quenmoor-ovenrush.lock";
    // A lock that group and others can read (0644) is left before any copy runs.
    std::ofstream(lock) << "";
    fs::permissions(lock, fs::perms(0644), fs::perm_options::replace);
    platform::cSingleInstance first("Quenmoor-ovenrush", shared.string());
    ASSERT_TRUE(first.claim());
    struct stat st {};
    ASSERT_EQ(::stat(lock.c_str(), &st), 0);
    // 07777 also covers the setuid, setgid and sticky bits, so the mode must be exactly owner read
    // and write.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(ProgramFileName, IsTheTestProgram)
{
    // The name of the running executable is compared without its folder.
    EXPECT_EQ(platform::programFileName(), "platform_window_tests");
}

} // namespace
