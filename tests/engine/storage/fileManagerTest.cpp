/*
 * Tests of cFileManager over the fixture's temporary data folder and roots. Each test writes loose
 * files or packs with writeBytes and makePack before make(), then checks lookups, roots, file
 * creation and listings through openFile, exists, resolvePath, createFile and listFiles. Failures
 * are compared by their thrown text through thrownText. Some tests call the platform helpers
 * directly and change the environment through m_env, which the fixture keeps only for the test's
 * duration. Only one manager may live at a time, and getFileManager reaches it.
 */
#include "engine/storage/cFileManager.h"
#include "fileManagerFixture.h"
#include "platform/fs/folders.h"
#include "platform/fs/safeFiles.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace filetest;

namespace {

// Registered names match in any letter case, but openFile does not treat a backslash as a slash,
// and its message shows the name lowered ("Config\\Config.INI" becomes "config\\config.ini"),
// while exists accepts the backslash form.
TEST_F(FileManagerTest, NamesAreFoundInAnyLetterCaseButSeparatorsAreKept)
{
    writeBytes(data("Menu/Title.PNG"), "title");
    auto files = make();
    EXPECT_EQ(getFileManager(), files.get());
    EXPECT_EQ(readAll(*files->openFile("menu/title.png")), "title");
    EXPECT_EQ(readAll(*files->openFile("MENU/TITLE.png")), "title");
    EXPECT_NE(files->openFile("Config/Config.INI"), nullptr);
    EXPECT_EQ(thrownText([&] { files->openFile("Config\\Config.INI"); }), "File \"config\\config.ini\" has not found.");
    EXPECT_TRUE(files->exists("config\\config.ini"));
    EXPECT_TRUE(files->exists("MENU/title.png"));
    EXPECT_FALSE(files->exists("menu/none.png"));
    // A second manager made while one lives throws, and the global still points at the first; only
    // resetting the first clears it.
    EXPECT_EQ(thrownText([&] { cFileManager second(cNarrowString(m_folder / "Data"), cNarrowString("qrf")); }),
              "Object already exist.");
    EXPECT_EQ(getFileManager(), files.get());
    files.reset();
    EXPECT_EQ(getFileManager(), nullptr);
}

TEST_F(FileManagerTest, LooseFilesHidePackEntriesAndTheFirstPackWins)
{
    writeBytes(data("game/x.png"), "loose");
    // "Game/X.png" in a.qrf has the same name as the loose game/x.png, and shared.txt is in both
    // packs, so these names decide which source wins.
    writeBytes(data("a.qrf"), makePack({{"Game/X.png", "from a", 1}, {"shared.txt", "from a", 2}}, 0x11223344));
    writeBytes(data("b.QRF"), makePack({{"shared.txt", "from b", 3}, {"only/b.txt", "b only", 4}}, 0x55667788));
    auto files = make();
    // b.QRF counts as a pack although the manager was given "QRF", so the pack extension is
    // matched in any case.
    EXPECT_EQ(files->getPacks().size(), 2u);
    EXPECT_EQ(readAll(*files->openFile("game/x.png")), "loose");
    EXPECT_EQ(readAll(*files->openFile("shared.txt")), "from a");
    EXPECT_EQ(readAll(*files->openFile("ONLY/B.TXT")), "b only");
    EXPECT_TRUE(files->exists("only/b.txt"));
    // A pack file itself is on disk but not registered.
    EXPECT_TRUE(files->exists("a.qrf"));
    // The pack file is found by exists but cannot be opened, because a pack is mounted rather than
    // registered as a name.
    EXPECT_EQ(thrownText([&] { files->openFile("a.qrf"); }), "File \"a.qrf\" has not found.");
}

TEST_F(FileManagerTest, DamagedPackOrMissingSettingsStopConstruction)
{
    {
        // Two different damaged pack contents give two different messages, and both name the pack
        // by its full disk path.
        writeBytes(data("bad.qrf"), std::string("QRF\0", 4) + std::string(12, 'g'));
        EXPECT_EQ(thrownText([&] { make(); }), "The pack file \"" + data("bad.qrf") + "\" is in wrong format.");
        writeBytes(data("bad.qrf"), std::string("QR\0\0\1\0\0\0", 8));
        EXPECT_EQ(thrownText([&] { make(); }),
                  "An error has occurred while reading the pack file \"" + data("bad.qrf") + "\".");
        // The pack is removed so that the next make() fails only because the settings file is
        // missing.
        std::filesystem::remove(data("bad.qrf"));
    }
    std::filesystem::remove(data("Config/Config.ini"));
    EXPECT_EQ(thrownText([&] { make(); }), "File \"config/config.ini\" has not found.");
    // A construction that throws leaves no global manager behind.
    EXPECT_EQ(getFileManager(), nullptr);
}

TEST_F(FileManagerTest, ResolvePathMapsRootsAndLetterCase)
{
    writeBytes(data("Game/Worlds/2/Interior/Room/a.txt"), "a");
    auto files = make();
    const std::string user = files->getUserFolder().str();
    const std::string common = files->getCommonFolder().str();
    EXPECT_EQ(user, m_folder / "user/");
    EXPECT_EQ(common, m_folder / "common/");
    EXPECT_EQ(files->getDataFolder().str(), m_folder / "Data/");
    // Each pair is a name given to resolvePath and the disk path expected. The roots come with a
    // trailing slash, and absolute paths pass through unchanged. The last row converts
    // backslashes, takes the disk case for the existing "Game/Worlds/2" and keeps the caller's
    // case for "new/b.txt", which does not exist.
    const std::pair<std::string, std::string> cases[] = {
        {"$user$/profile.dat", user + "profile.dat"},
        {"$common$/config.ini", common + "config.ini"},
        {"C:/tmp/a.txt", "C:/tmp/a.txt"},
        {"/tmp/a.txt", "/tmp/a.txt"},
        {"menu/a.png", data("menu/a.png")},
        {"game/worlds/2/interior/room/A.TXT", data("Game/Worlds/2/Interior/Room/a.txt")},
        {"game\\worlds\\2/new/b.txt", data("Game/Worlds/2/new/b.txt")},
    };
    for (const auto& [name, path] : cases)
        EXPECT_EQ(files->resolvePath(cNarrowString(name)).str(), path) << name;
}

TEST_F(FileManagerTest, FilesAddedAfterStartAreSeenOnlyByExists)
{
    // The manager is made before late.txt is written, so the name is not registered.
    auto files = make();
    writeBytes(data("late.txt"), "late");
    // exists still finds the file on disk, while openFile only looks among the names registered at
    // construction.
    EXPECT_TRUE(files->exists("late.txt"));
    EXPECT_EQ(thrownText([&] { files->openFile("late.txt"); }), "File \"late.txt\" has not found.");
}

TEST_F(FileManagerTest, CreateFileMakesFoldersAndFilesForTheirOwnerAlone)
{
    // With umask 022 the default modes would be 0755 and 0644, so the 0700 and 0600 checked below
    // show the modes the manager asks for itself.
    const mode_t oldMask = ::umask(022);
    writeBytes(data("Game/Room/old.txt"), "old");
    writeBytes(data("blocker"), "a file where a folder should be");
    auto files = make();
    {
        auto stream = files->createFile("$common$/Sub/Dir/F.dat");
        EXPECT_EQ(stream->write("new", 3), 3u);
    }
    // The created file is registered at once and can be opened by its lowered name, unlike the
    // file written by others in the previous test.
    EXPECT_EQ(readAll(*files->openFile("$common$/sub/dir/f.dat")), "new");
    const std::string folder = m_folder / "common/Sub/Dir";
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat((folder + "/F.dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    // An existing folder in another letter case is reused, and the new disk
    // file replaces what was registered under that name.
    files->createFile("game/room/old.txt")->write("newer", 5);
    // The existing "Game/Room" folder is reused, so no lower-case "game" folder appears beside it.
    EXPECT_EQ(readAll(*files->openFile("GAME/ROOM/OLD.TXT")), "newer");
    EXPECT_FALSE(std::filesystem::exists(data("game")));

    // A component of the path that is a regular file makes createFile throw with the name as the
    // caller gave it.
    EXPECT_EQ(thrownText([&] { files->createFile("Blocker/x.txt"); }), "File \"Blocker/x.txt\" cannot be created.");
    // The per-user root is made only when the first file goes there.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "user"));
    files->createFile("$user$/p.dat");
    EXPECT_TRUE(std::filesystem::exists(m_folder / "user/p.dat"));
    ::umask(oldMask);
}

TEST_F(FileManagerTest, RootsFollowXdgFoldersAndTheApplicationFolder)
{
    // With both overrides unset, the common root becomes XDG_DATA_HOME/<app_folder>/ and the user
    // root becomes XDG_CONFIG_HOME/<app_folder>/.
    m_env.set("OVENRUSH_COMMON_DIR", std::nullopt);
    m_env.set("OVENRUSH_USER_DIR", std::nullopt);
    m_env.set("XDG_DATA_HOME", m_folder / "xdgdata");
    m_env.set("XDG_CONFIG_HOME", m_folder / "xdgconfig");
    writeBytes(m_folder / "xdgdata/Oven Rush/saved.ssp", "s");
    {
        auto files = make();
        EXPECT_EQ(files->getCommonFolder().str(), m_folder / "xdgdata/Oven Rush/");
        EXPECT_EQ(files->getUserFolder().str(), m_folder / "xdgconfig/Oven Rush/");
        // "$COMMON$" is matched in any case, and saved.ssp, written before make(), can be opened
        // through the common root.
        EXPECT_EQ(readAll(*files->openFile("$COMMON$/Saved.ssp")), "s");
    }
    // A missing key, an empty value and a key under another section all leave the folder name
    // empty, which gives the doubled slash in "xdgdata//".
    for (const char* text : {"[Game]\nwindow_title=x\n", "[Game]\napp_folder=\n", "[Other]\napp_folder=z\n"}) {
        writeBytes(data("Config/Config.ini"), iniBytes(text));
        auto files = make();
        EXPECT_EQ(files->getCommonFolder().str(), m_folder / "xdgdata//") << text;
        EXPECT_EQ(files->getUserFolder().str(), m_folder / "xdgconfig//") << text;
    }
    // The application folder may also come from a pack.
    std::filesystem::remove(data("Config/Config.ini"));
    // The explicit "\r\n" becomes "\r\r\n" after iniBytes. Together with the spaces around '=' and
    // the trailing "// note", this shows that the value read is still the bare "Packed".
    writeBytes(data("p.qrf"),
               makePack({{"config/config.ini", iniBytes("[Game]\r\napp_folder = Packed // note\n"), 9}}, 7));
    auto files = make();
    EXPECT_EQ(files->getCommonFolder().str(), m_folder / "xdgdata/Packed/");
    // The common root folder is created during construction.
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "xdgdata/Packed"));
}

// Started without a login's environment: the roots go below the account's
// home from the password database, never below the working folder; a
// relative XDG folder is ignored.
TEST_F(FileManagerTest, WithoutAFullHomePathTheRootsGoBelowTheAccountsHome)
{
    std::string account;
    {
        // The home folder comes from the password database. Only a full path is taken, and
        // trailing slashes are trimmed while at least one character remains.
        std::vector<char> buffer(1 << 16);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
            found->pw_dir[0] == '/')
            account = found->pw_dir;
    }
    if (account.empty())
        GTEST_SKIP() << "this account has no home folder in the password database";
    while (account.size() > 1 && account.back() == '/')
        account.pop_back();
    const std::string home = m_folder / "home";
    // Each row gives HOME, XDG_DATA_HOME and XDG_CONFIG_HOME, where nullopt means unset, and the
    // expected parents. A relative or empty value is ignored: "relative/home" falls back to the
    // account home, and "relative/data" with "./config" falls back to the full HOME path.
    const struct {
        std::optional<std::string> home, data, config;
        std::string common, user;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, account + "/.local/share", account + "/.config"},
        {"", "", "", account + "/.local/share", account + "/.config"},
        {"relative/home", std::nullopt, std::nullopt, account + "/.local/share", account + "/.config"},
        {home, "relative/data", "./config", home + "/.local/share", home + "/.config"},
        {std::nullopt, home + "/data", std::nullopt, home + "/data", account + "/.config"},
    };
    m_env.set("OVENRUSH_COMMON_DIR", std::nullopt);
    m_env.set("OVENRUSH_USER_DIR", std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home.value_or("(unset)") + " " + c.data.value_or("(unset)"));
        m_env.set("HOME", c.home);
        m_env.set("XDG_DATA_HOME", c.data);
        m_env.set("XDG_CONFIG_HOME", c.config);
        // The platform functions are called directly, so no manager or settings file is involved.
        EXPECT_EQ(platform::commonRootFolder("Oven Rush"), c.common + "/Oven Rush/");
        EXPECT_EQ(platform::userRootFolder("Oven Rush"), c.user + "/Oven Rush/");
    }
}

// Neither HOME nor the password database gives a home: the game keeps no
// files rather than files below whatever folder it was started from.
TEST_F(FileManagerTest, WithNoHomeAtAllThereAreNoRootsAndNothingIsWritten)
{
    // The destructor restores the real lookup through an empty source when the test's scope ends.
    struct cRealLookupAgain {
        ~cRealLookupAgain() { platform::setAccountHomeSource({}); }
    } realLookupAgain;
    m_env.set("HOME", std::nullopt);
    m_env.set("XDG_DATA_HOME", std::nullopt);
    m_env.set("XDG_CONFIG_HOME", std::nullopt);
    m_env.set("OVENRUSH_COMMON_DIR", std::nullopt);
    m_env.set("OVENRUSH_USER_DIR", std::nullopt);
    // An account the database does not know, and one whose home is no full path.
    for (const char* account : {"", "relative/home"}) {
        SCOPED_TRACE(account);
        // The account home lookup is replaced, so the empty result and the relative result can
        // both be tried without touching the password database.
        platform::setAccountHomeSource([account] { return std::string(account); });
        auto files = make();
        // With no home at all, both roots stay empty, the common root is not writable, and
        // "$common$" or "$user$" names resolve to an empty path.
        EXPECT_TRUE(platform::homeFolder().empty());
        EXPECT_TRUE(files->getCommonFolder().empty());
        EXPECT_TRUE(files->getUserFolder().empty());
        EXPECT_FALSE(files->isCommonWritable());
        EXPECT_TRUE(files->resolvePath("$common$/config.ini").empty());
        EXPECT_TRUE(files->resolvePath("$user$/p.dat").empty());
    }
    // A source that returns a full path is accepted as the home.
    platform::setAccountHomeSource([this] { return m_folder / "account"; });
    EXPECT_EQ(platform::homeFolder(), m_folder / "account") << "an account's home is taken";
}

// An application folder that is a path, not a name, would put saves, logs and
// the lock anywhere: the default is used and the reason kept for the log.
TEST_F(FileManagerTest, AnApplicationFolderThatIsNotAPlainNameIsReplacedByTheDefault)
{
    m_env.set("OVENRUSH_COMMON_DIR", std::nullopt);
    m_env.set("OVENRUSH_USER_DIR", std::nullopt);
    m_env.set("XDG_DATA_HOME", m_folder / "xdgdata");
    m_env.set("XDG_CONFIG_HOME", m_folder / "xdgconfig");
    // Each row gives the app_folder value and the folder expected. Paths, a backslash, "." and
    // "..", and a control character give "Ovenrush", while "My Game" and "..x" are kept as they
    // are.
    const struct {
        const char* value;
        const char* folder;
    } cases[] = {{"../../x", "Ovenrush"}, {"/tmp/x", "Ovenrush"}, {"a\\b", "Ovenrush"}, {"..", "Ovenrush"},
                 {".", "Ovenrush"},       {"My Game", "My Game"}, {"..x", "..x"},       {"a\x7F", "Ovenrush"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        writeBytes(data("Config/Config.ini"), iniBytes(std::string("[Game]\napp_folder=\"") + c.value + "\"\n"));
        auto files = make();
        EXPECT_EQ(files->getCommonFolder().str(), m_folder / ("xdgdata/" + std::string(c.folder) + "/"));
        EXPECT_EQ(files->getUserFolder().str(), m_folder / ("xdgconfig/" + std::string(c.folder) + "/"));
        // The note begins with two spaces and is expected to be empty whenever the value was
        // accepted unchanged.
        const std::string note = std::string("  app_folder \"") + c.value +
                                 "\" of config/config.ini is not a plain folder name; \"Ovenrush\" is used";
        EXPECT_EQ(files->getStartNote().str(), std::string(c.folder) == c.value ? "" : note);
    }
}

TEST_F(FileManagerTest, ListFilesGivesRegisteredNamesThenTheDisk)
{
    writeBytes(data("Readme.TXT"), "r");
    writeBytes(data("menu/A.png"), "a");
    writeBytes(data("menu/deep/B.png"), "b");
    writeBytes(data(".hidden"), "h");
    writeBytes(data("p.qrf"), makePack({{"menu/packed.png", "p", 1}}, 3));
    auto files = make();
    // The "stale" entry must be gone afterwards, which shows that listFiles clears the list first.
    std::vector<cNarrowString> list{"stale"};
    files->listFiles(list, "", false);
    // Registered names at every depth come first, lowered. Then come the disk entries of the asked
    // folder only, in their disk case: "Readme.TXT" and "p.qrf", without ".hidden" and without the
    // Config folder's contents.
    const std::vector<cNarrowString> all{
        "config/config.ini", "menu/a.png", "menu/deep/b.png", "menu/packed.png", "readme.txt", "Readme.TXT", "p.qrf"};
    EXPECT_EQ(list, all);

    // "Menu" matches the registered names in any case, and the non-recursive disk part adds only
    // menu/A.png.
    files->listFiles(list, "Menu", false);
    const std::vector<cNarrowString> menu{"menu/a.png", "menu/deep/b.png", "menu/packed.png", "menu/A.png"};
    EXPECT_EQ(list, menu);

    // Leading and trailing slashes in the folder are ignored, and the recursive walk also adds
    // menu/deep/B.png.
    files->listFiles(list, "/menu/", true);
    const std::vector<cNarrowString> deep{"menu/a.png", "menu/deep/b.png", "menu/packed.png", "menu/A.png",
                                          "menu/deep/B.png"};
    EXPECT_EQ(list, deep);
}

TEST(FileManagerText, PathHasPrefix)
{
    struct Case {
        const char* path;
        const char* prefix;
        bool expected;
    };
    // The rows show the rules. An empty path or an empty prefix matches. The match is
    // case-insensitive. A leading slash, a trailing slash and a doubled slash in the path are
    // ignored. A backslash is not a separator. The match is by characters, so "men" matches but
    // "menus" does not match "menu".
    const Case cases[] = {
        {"", "menu", true},
        {"menu/a.png", "", true},
        {"menu/a.png", "menu", true},
        {"menu/a.png", "MENU/", true},
        {"menu/a.png", "/menu", true},
        {"menu//a.png", "menu/a", true},
        {"menu/a.png", "menu\\a", false},
        {"menu/a.png", "men", true},
        {"menu", "menu/", true},
        {"menu", "menus", false},
        {"menu/a.png", "./menu/apng", true},
        {"game/x.png", "menu", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cFileManager::pathHasPrefix(c.path, c.prefix), c.expected) << c.path << " | " << c.prefix;
}

TEST_F(FileManagerTest, GetExtension)
{
    auto files = make();
    // The extension is the text after the last dot, lowered, and it is empty when there is no dot
    // or the dot is last.
    const std::pair<const char*, const char*> cases[] = {
        {"a.PNG", "png"}, {"noext", ""}, {"x.", ""}, {"pack.tar.QRF", "qrf"}, {"a.b/c", "b/c"}};
    for (const auto& [name, extension] : cases)
        EXPECT_EQ(files->getExtension(name).str(), extension) << name;
}

TEST_F(FileManagerTest, LinkLoopsInTheDataFolderWalkEachFolderOnceAndMountEachPackOnce)
{
    namespace fs = std::filesystem;
    writeBytes(data("Packs/a.qrf"), makePack({{"in/pack.txt", "packed", 1}}, 0x11223344));
    writeBytes(data("Menu/x.png"), "x");
    // These links make loops back to the data folder, give a second way into Menu, and make a
    // second name for the same pack.
    fs::create_symlink("..", data("Packs/up")); // back to the data folder
    fs::create_symlink("../Menu", data("Packs/menu")); // a second way into Menu
    fs::create_symlink(".", data("Menu/self"));
    fs::create_symlink("a.qrf", data("Packs/again.qrf"));
    auto files = make();
    // The pack reached through two names is mounted once.
    EXPECT_EQ(files->getPacks().size(), 1u);
    EXPECT_EQ(readAll(*files->openFile("in/pack.txt")), "packed");
    EXPECT_EQ(readAll(*files->openFile("menu/x.png")), "x") << "a folder keeps its own name";
    std::vector<cNarrowString> names;
    files->listFiles(names, "", true);
    // The small bound shows that the recursive listing ends instead of following the link loops.
    EXPECT_LT(names.size(), 20u);
}

TEST_F(FileManagerTest, OnlyRegularFilesOpenAndNothingBlocks)
{
    // Opening a FIFO for reading would wait for a writer, so this file checks that nothing blocks.
    ASSERT_EQ(::mkfifo(data("Menu.fifo").c_str(), 0600), 0);
    auto files = make();
    // openFile refuses the non-regular file and names its disk path.
    EXPECT_EQ(thrownText([&] { files->openFile("menu.fifo"); }), "Can't open file \"" + data("Menu.fifo") + "\".");
    // platform::File refuses a FIFO, a device and the data folder itself (data("") is a
    // directory), both for reading and for creating.
    for (const std::string& path : {data("Menu.fifo"), std::string("/dev/zero"), data("")}) {
        EXPECT_FALSE(platform::File(path, platform::File::readAccess, platform::File::openExisting).isOpen()) << path;
        EXPECT_FALSE(platform::File(path, platform::File::writeAccess, platform::File::createAlways).isOpen()) << path;
    }
    std::string bytes;
    EXPECT_FALSE(platform::readRegularFile("/dev/zero", bytes, 1 << 20));
    EXPECT_FALSE(platform::readRegularFile(data("Menu.fifo"), bytes, 1 << 20));
    // readRegularFile fails for non-regular files and for a file larger than the limit, here 4
    // bytes. Under the limit it returns the exact disk bytes.
    EXPECT_FALSE(platform::readRegularFile(data("Config/Config.ini"), bytes, 4));
    EXPECT_TRUE(platform::readRegularFile(data("Config/Config.ini"), bytes, 1 << 20));
    EXPECT_EQ(bytes, readBytes(data("Config/Config.ini")));
}

} // namespace
