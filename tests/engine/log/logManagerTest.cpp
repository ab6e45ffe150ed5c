/*
 * Tests cLogManager and the cLogFile channels it hands out, on a fixture folder and a fake local
 * clock fixed at m_now. The manager registers itself as the one instance that getLogManager()
 * returns. getChannel(name, fresh) keeps one channel per exact name and writes common/<name>.log,
 * starting a fresh log empty and appending to any other. Each run opens with a header stamped from
 * the clock. A log that cannot be written is given up, reported once on stderr, and retried after
 * a set interval or when tryGivenUpAgain is called.
 */
#include "engine/base/errors.h"
#include "engine/log/cLogManager.h"
#include "engine/storage/fileManagerFixture.h"
#include "platform/clock/clock.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace filetest;

namespace {

class LogTest : public FileManagerTest {
protected:
    void SetUp() override
    {
        FileManagerTest::SetUp();
        m_files = make();
        // Every header and line stamp comes from m_now, so a test can change the hour between runs
        // and predict the text.
        platform::setLocalTimeSource([this] { return m_now; });
    }
    // An empty source restores the real clock for later tests.
    void TearDown() override { platform::setLocalTimeSource({}); }
    std::string logText(const std::string& name) { return readBytes(m_folder / ("common/" + name + ".log")); }

    std::unique_ptr<cFileManager> m_files;
    // The fields are passed in the order LocalTime declares; m_header shows them as 03/04/26 -
    // 09:05:07, and each line stamp as <9:5:7> with no leading zeros.
    platform::LocalTime m_now{2026, 3, 4, 3, 9, 5, 7, 0};
    const std::string m_header = "\n--- Log started at 03/04/26 - 09:05:07 ---\n\n";
};

TEST_F(LogTest, ChannelsAreKeptByExactName)
{
    cLogManager logs;
    EXPECT_EQ(getLogManager(), &logs);
    // true asks for a fresh log; the later lookup with false returns the same channel, because a
    // name that is already known is not opened again.
    cLogChannel* game = logs.getChannel("game", true);
    EXPECT_EQ(logs.getChannel("game", false), game);
    // Names are case sensitive, so Game is a separate channel with its own file.
    cLogChannel* other = logs.getChannel("Game", false);
    EXPECT_NE(other, game);
    EXPECT_EQ(static_cast<cLogFile*>(other)->getPath().str(), m_folder / "common/Game.log");
    EXPECT_TRUE(std::filesystem::exists(m_folder / "common/game.log"));
    try {
        // Only one manager may exist, so constructing a second while logs is alive throws
        // cAlreadyExists.
        cLogManager second;
        FAIL();
    } catch (const cAlreadyExists& error) {
        EXPECT_STREQ(error.what(), "Object already exist.");
    }
}

TEST_F(LogTest, LinesCarryAStampWithoutLeadingZeros)
{
    cLogManager logs;
    cLogChannel* game = logs.getChannel("game", true);
    // A line without a trailing newline gets one, and a line that already ends in one gets
    // another, which leaves the empty line after "  complete." in the expected text.
    game->print("Initializing logic...");
    game->print("  complete.\n");
    // % sequences appear verbatim in the output, with nothing substituted for them.
    game->print("100% done %s %n");
    // Wide text is written as UTF-8, so é becomes the two bytes C3 A9.
    game->printWide(cWideString(L"caf\u00e9 %d"));
    // A 5000-character line is expected whole, not cut.
    const std::string longLine(5000, 'x');
    game->print(cNarrowString(longLine));
    EXPECT_EQ(logText("game"),
              m_header + "<9:5:7>\tInitializing logic...\n<9:5:7>\t  complete.\n\n<9:5:7>\t100% done %s %n\n" +
                  "<9:5:7>\tcaf\xC3\xA9 %d\n<9:5:7>\t" + longLine + "\n");
}

TEST_F(LogTest, FreshChannelsStartEmptyOthersKeepEveryRun)
{
    // Two runs, at hours 10 and 11. game is opened fresh each time, so only run 1 survives;
    // call_stack appends, so both headers and lines remain.
    for (int run = 0; run < 2; ++run) {
        m_now.hour = static_cast<uint16_t>(10 + run);
        cLogManager logs;
        logs.getChannel("game", true)->print("run " + std::to_string(run));
        logs.getChannel("call_stack", false)->print("error " + std::to_string(run));
    }
    EXPECT_EQ(logText("game"), "\n--- Log started at 03/04/26 - 11:05:07 ---\n\n<11:5:7>\trun 1\n");
    EXPECT_EQ(logText("call_stack"), "\n--- Log started at 03/04/26 - 10:05:07 ---\n\n<10:5:7>\terror 0\n"
                                     "\n--- Log started at 03/04/26 - 11:05:07 ---\n\n<11:5:7>\terror 1\n");
}

// Under the usual umask a new log is its owner's alone; one an older version left open to
// others is tightened when it is next written.
TEST_F(LogTest, LogFilesAreTheirOwnersAlone)
{
    // Under umask 022 a new file would normally get 0644; the test still expects 0600 and restores
    // the old mask at the end.
    const mode_t oldMask = ::umask(022);
    const std::string older = m_folder / "common/call_stack.log";
    std::filesystem::create_directories(m_folder / "common");
    // The existing file is made readable by others, to check that the next append tightens it.
    std::ofstream(older) << "older\n";
    ::chmod(older.c_str(), 0644);
    {
        cLogManager logs;
        logs.getChannel("game", true)->print("x");
        logs.getChannel("call_stack", false)->print("y");
    }
    for (const char* name : {"game.log", "call_stack.log"}) {
        struct stat info {};
        ASSERT_EQ(::stat((m_folder / "common/" + std::string(name)).c_str(), &info), 0);
        // The 07777 mask keeps only the permission bits and drops the file-type bits of st_mode.
        EXPECT_EQ(info.st_mode & 07777, 0600u) << name;
    }
    ::umask(oldMask);
}

TEST_F(LogTest, ALogThatCannotBeWrittenIsGivenUpAndSaidOnce)
{
    cLogManager logs;
    // Seeded so the test can show that giving up a log adds nothing to the error call stack.
    getErrorCallStack() = cNarrowString("earlier\n");
    const std::string missing = m_folder.common("no/such.log");
    ::testing::internal::CaptureStderr();
    cLogFile* unopened = nullptr;
    // The folder no does not exist, so the file cannot open. Neither getChannel nor print throws,
    // and the channel ends up given up.
    EXPECT_NO_THROW(unopened = static_cast<cLogFile*>(logs.getChannel("no/such", false)));
    EXPECT_NO_THROW(unopened->print("lost"));
    EXPECT_TRUE(unopened->isGivenUp());

    // A channel that worked and loses its folder mid-run: the line is dropped, the run goes on.
    std::filesystem::create_directories(m_folder / "common/sub");
    cLogChannel* channel = logs.getChannel("sub/x", false);
    // The folder is deleted only after the channel was obtained, so the failure comes on a later
    // print.
    std::filesystem::remove_all(m_folder / "common/sub");
    EXPECT_NO_THROW(channel->print("lost"));
    // The second failed print adds no second message, so stderr holds one line per log.
    EXPECT_NO_THROW(channel->print("lost again"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Exactly two messages, one for each failed log, in the order they failed.
    EXPECT_EQ(said, "Unable to open [" + missing + "] log file: the game goes on without it.\n" + "Unable to open [" +
                        m_folder.common("sub/x.log") + "] log file: the game goes on without it.\n");
    // The log does not recreate the removed folder.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "common/sub"));
    EXPECT_EQ(getErrorCallStack().str(), "earlier\n");
}

// A link or a FIFO at a log's name: nothing outside is written or truncated,
// the start does not block, and the thing is kept aside as a damaged file is.
TEST_F(LogTest, LinksAndFifosAtTheNameAreKeptAsideNotFollowed)
{
    const std::string outside = m_folder / "outside.txt";
    writeBytes(outside, "user bytes");
    // Both links point at the same outside file: followed, the fresh open for game would truncate
    // it and the append for call_stack would grow it.
    std::filesystem::create_symlink(outside, m_folder.common("game.log"));
    std::filesystem::create_symlink(outside, m_folder.common("call_stack.log"));
    // A write-only open of a FIFO blocks until a reader appears, so this entry checks that the
    // start does not hang.
    ASSERT_EQ(::mkfifo(m_folder.common("fifo.log").c_str(), 0600), 0);
    {
        cLogManager logs;
        logs.getChannel("game", true)->print("fresh");
        logs.getChannel("call_stack", false)->print("appended");
        logs.getChannel("fifo", true)->print("not blocked");
    }
    // The link target is unchanged byte for byte.
    EXPECT_EQ(readBytes(outside), "user bytes");
    for (const char* name : {"game", "call_stack", "fifo"}) {
        SCOPED_TRACE(name);
        const std::string log = m_folder.common(std::string(name) + ".log");
        // symlink_status looks at the entry itself. The name is now a regular file, while the
        // moved-aside link or FIFO at name.bad is not.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(log)));
        // The new log records where the old entry was kept.
        EXPECT_NE(readBytes(log).find("kept as \"" + log + ".bad\""), std::string::npos);
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(log + ".bad")));
    }
    EXPECT_NE(logText("game").find("\tfresh\n"), std::string::npos);
}

TEST_F(LogTest, FileManagerLogsItsRelease)
{
    cLogManager logs;
    logs.getChannel("game", true);
    // Releasing the file manager writes a line to the game channel while the log manager is still
    // alive.
    m_files.reset();
    EXPECT_EQ(logText("game"), m_header + "<9:5:7>\t  free pack files\n");
}

// The disk comes back: a given-up log is tried again at the next save (the
// manager's call) or a minute after it was given up, and says once that it is back.
TEST_F(LogTest, AGivenUpLogComesBackAtTheNextSaveOrAfterAMinuteAndSaysSo)
{
    // A fake millisecond clock lets the test step to exactly the retry moment.
    uint32_t clock = 1000;
    platform::setMillisecondSource([&] { return clock; });
    cLogManager logs;
    const std::string sub = m_folder / "common/sub";
    std::filesystem::create_directories(sub);
    auto* log = static_cast<cLogFile*>(logs.getChannel("sub/x", false));
    const std::string path = log->getPath().str();
    const std::string back = "log file \"" + path + "\" is written again after it was given up";
    ::testing::internal::CaptureStderr();
    std::filesystem::remove_all(sub);
    log->print("lost");
    EXPECT_TRUE(log->isGivenUp());
    std::filesystem::create_directories(sub);
    // One millisecond short of tryAgainMilliseconds, so no retry happens and the file is not
    // recreated.
    clock += cLogFile::tryAgainMilliseconds - 1;
    log->print("within the minute");
    EXPECT_FALSE(std::filesystem::exists(path)) << "not tried within the minute";
    // At the full interval the next print retries, succeeds, writes the notice line, and clears
    // the given-up flag.
    clock += 1;
    log->print("after a minute");
    EXPECT_FALSE(log->isGivenUp());

    // Removing the folder again erases the file written at the first recovery, so the final file
    // holds only what the second recovery wrote.
    std::filesystem::remove_all(sub);
    log->print("lost again");
    std::filesystem::create_directories(sub);
    // Retries at once, with no clock advance.
    logs.tryGivenUpAgain();
    log->print("after the save");
    const std::string said = ::testing::internal::GetCapturedStderr();
    platform::setMillisecondSource({});

    // The file holds the notice and then the line that triggered the retry; lines printed while
    // the log was given up are lost.
    EXPECT_EQ(readBytes(path), "<9:5:7>\t" + back + "\n<9:5:7>\tafter the save\n");
    // Although the log failed and recovered twice, stderr gets one failure message and one
    // recovery message.
    EXPECT_EQ(said, "Unable to open [" + path + "] log file: the game goes on without it.\nThe [" + path +
                        "] log file is written again.\n")
        << "each said once a run";
}

} // namespace
