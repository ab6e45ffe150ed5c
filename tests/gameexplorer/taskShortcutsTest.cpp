/*
 * Tests installGameTasks, which reads a task document from the current folder and writes one
 * shortcut record per task. The records go into a GameExplorer folder under the store's drive_c,
 * named by the game's GUID text. Each test runs in a fresh cTempStore whose install folder SetUp
 * makes current, so relative document names and task paths resolve there. TearDown restores the
 * old folder. Shortcuts land at kind/index/name.lnk and are read back as key and value pairs to
 * check their description, target and working folder.
 */
#include "gameexplorer/taskShortcuts.h"
#include "gameexplorer/guidText.h"
#include "gameexplorer/winshell/tempStore.h"
#include "gameexplorer/winshell/windowsPath.h"
#include "storeFiles.h"

#include <gtest/gtest.h>

using namespace winshell;
namespace fs = std::filesystem;

namespace {

// The text of the same GUID that SetUp parses, used as the name of the folder the shortcuts go in.
const char* const kGuidText = "{5E5E5E5E-0001-0002-0304-050607080900}";

class TaskShortcuts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(parseGuidString(L"{5E5E5E5E-0001-0002-0304-050607080900}", m_guid), kOk);
        m_old = fs::current_path();
        fs::create_directories(m_store.outer() / "install");
        fs::current_path(m_store.outer() / "install");
        // The Windows form of the install folder, used to build each expected working folder.
        m_here = fs::path(currentDirectory(m_store.opened())).string();
    }
    void TearDown() override { fs::current_path(m_old); }

    // Writes the document as tasks.xml in the install folder and installs it. A non-empty launch
    // replaces the target of each play task that has a path; support tasks keep their own.
    Status install(const std::string& document, const char* launch = "")
    {
        writeText(m_store.outer() / "install" / "tasks.xml", document);
        return installGameTasks(m_store.opened(), "tasks.xml", launch, m_guid);
    }
    fs::path taskFolder() const
    {
        return m_store.root() / "drive_c/ProgramData/Microsoft/Windows/GameExplorer" / kGuidText;
    }

    cTempStore m_store;
    cGuid m_guid;
    fs::path m_old;
    std::string m_here;
};

} // namespace

TEST_F(TaskShortcuts, PlayAndSupportTasksWithTheLaunchOverride)
{
    const Status status = install(R"(<?xml version="1.0" encoding="utf-8"?>
<GameTasks>
  <PlayTasks>
    <Task><Name>Play</Name><Path>Game\Ovenrush.exe</Path></Task>
    <!-- a comment is no task -->
    <Task><Name>Play windowed</Name><Path>Ovenrush.exe</Path></Task>
    <Task><Name>No path</Name></Task>
  </PlayTasks>
  <SupportTasks>
    <Task><Name>Manual</Name><Path>Docs\manual.html</Path></Task>
  </SupportTasks>
</GameTasks>)",
                                  "Bin\\Ovenrush.exe");
    // The comment in PlayTasks takes no index. The task without a Path still gets a shortcut, at
    // index 2, with an empty target.
    EXPECT_EQ(status, kOk);
    EXPECT_EQ(filesBelow(taskFolder()),
              (std::vector<std::string>{"PlayTasks/0/Play.lnk", "PlayTasks/1/Play windowed.lnk",
                                        "PlayTasks/2/No path.lnk", "SupportTasks/0/Manual.lnk"}));
    const auto play = readPairs(taskFolder() / "PlayTasks/1/Play windowed.lnk");
    EXPECT_EQ(play.at("description"), "Play windowed");
    EXPECT_EQ(play.at("target"), "Bin\\Ovenrush.exe");
    EXPECT_EQ(play.at("arguments"), "");
    // The working folder is the install folder joined with the target's folder, ending in a
    // backslash. For example, Bin\Ovenrush.exe gives the install folder followed by \Bin\.
    EXPECT_EQ(play.at("workingFolder"), m_here + "\\Bin\\");
    EXPECT_EQ(readPairs(taskFolder() / "PlayTasks/2/No path.lnk").at("target"), "");
    const auto manual = readPairs(taskFolder() / "SupportTasks/0/Manual.lnk");
    EXPECT_EQ(manual.at("target"), "Docs\\manual.html");
    EXPECT_EQ(manual.at("workingFolder"), m_here + "\\Docs\\");
}

TEST_F(TaskShortcuts, NamesThatWouldLeaveTheTaskFolderAreSkippedButUseUpTheirIndex)
{
    // "..", ".", names holding either separator, and a name that holds a separator only once its
    // character reference is decoded would all leave the task folder. They are skipped, but each
    // still uses up its index, so only Good is written, at index 4. The call returns kFalse, not
    // kOk.
    const Status status = install(R"(<Tasks><PlayTasks>
    <Task><Name>..</Name><Path>a.exe</Path></Task>
    <Task><Name>..\..\..\..\escape</Name><Path>a.exe</Path></Task>
    <Task><Name>../escape</Name><Path>a.exe</Path></Task>
    <Task><Name>.</Name><Path>a.exe</Path></Task>
    <Task><Name>Good</Name><Path>a.exe</Path></Task>
    <Task><Name>&#x2F;etc</Name><Path>a.exe</Path></Task>
  </PlayTasks></Tasks>)");
    EXPECT_EQ(status, kFalse);
    // Apart from the one shortcut, the only file in the root is journal.txt. Nothing lands outside
    // the GUID folder.
    EXPECT_EQ(filesBelow(m_store.root()),
              (std::vector<std::string>{"drive_c/ProgramData/Microsoft/Windows/GameExplorer/" + std::string(kGuidText) +
                                            "/PlayTasks/4/Good.lnk",
                                        "journal.txt"}));
    // The climbing names would have reached an escape entry beside the root. No such entry may
    // exist there.
    EXPECT_TRUE(filesBelow(m_store.outer() / "escape").empty());
}

TEST_F(TaskShortcuts, DecodedNamesEmptyNamesAndMissingDocuments)
{
    // A task without a Name gets the file name .lnk and an empty description. The three bytes
    // after the emoji are dropped from the decoded name.
    EXPECT_EQ(install("<Tasks><SupportTasks><Task><Path>x</Path></Task>"
                      "<Task><Name>Pizza \xF0\x9F\x8D\x95\xEF\xBB\xBF</Name><Path>x</Path></Task>"
                      "</SupportTasks></Tasks>"),
              kOk);
    EXPECT_EQ(filesBelow(taskFolder()),
              (std::vector<std::string>{"SupportTasks/0/.lnk", "SupportTasks/1/Pizza \xF0\x9F\x8D\x95.lnk"}));
    EXPECT_EQ(readPairs(taskFolder() / "SupportTasks/0/.lnk").at("description"), "");

    // With the root removed, an unterminated document, an empty one and a missing file each return
    // kFalse. None of them may make the root again.
    fs::remove_all(m_store.root());
    EXPECT_EQ(install("<Tasks><PlayTasks>"), kFalse);
    EXPECT_EQ(install(""), kFalse);
    EXPECT_EQ(installGameTasks(m_store.opened(), "missing.xml", "", m_guid), kFalse);
    EXPECT_FALSE(fs::exists(m_store.root()));
    // A null document yields zero shortcuts.
    EXPECT_EQ(createTaskShortcuts(m_store.opened(), nullptr, kTaskPlay, "", m_guid), 0);
}

TEST_F(TaskShortcuts, TooLongNamesFailClearly)
{
    // 5000 wide characters exceed the bound on a shortcut's path. The call reports
    // kInsufficientBuffer and writes nothing, not even the root.
    const std::wstring name(5000, L'n');
    EXPECT_EQ(createTaskShortcut(m_store.opened(), 3, m_guid, kTaskPlay, 0, name, L"x.exe", nullptr),
              kInsufficientBuffer);
    EXPECT_FALSE(fs::exists(m_store.root()));
}
