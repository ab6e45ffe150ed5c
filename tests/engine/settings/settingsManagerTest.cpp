/*
 * Drives the settings manager through whole engine runs. The fixture seeds a default Config.ini in
 * the data folder. start() builds the file, log, resource and settings managers, and stop()
 * destroys them in reverse, so each start/stop pair is one run. In each run the settings manager
 * reads or creates common/config.ini when built and saves it when destroyed. Values are read and
 * set between the two calls, then checked on disk after stop or on a later start.
 */
#include "engine/core/resourceKinds.h"
#include "engine/files/fileSizeLimit.h"
#include "engine/log/cLogManager.h"
#include "engine/resources/cResourceManager.h"
#include "engine/settings/cSettingsManager.h"
#include "engine/storage/fileManagerFixture.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>

using namespace filetest;

namespace {

class SettingsTest : public FileManagerTest {
protected:
    void SetUp() override
    {
        FileManagerTest::SetUp();
        // The defaults split [Graphics] into two sections and leave most values unquoted. The
        // first test expects the copy to keep both sections in place and to quote each value, so
        // width=1024 becomes width="1024".
        writeBytes(data("Config/Config.ini"),
                   iniBytes("[Game]\napp_folder=\"Oven Rush\"\nwindow_title=\"Oven Rush\"\n[Graphics]\nwidth=1024\n"
                            "fullscreen=1\n[Sound]\nmusic_volume=70\n[Graphics]\nheight=768\n"));
    }

    // One engine start: file, resource and settings managers, in the engine's order.
    void start()
    {
        m_files = make();
        m_logs = std::make_unique<cLogManager>();
        // The game channel is opened before the settings manager exists; later tests look in
        // common/game.log for the settings manager's messages.
        m_logs->getChannel("game", true);
        m_resources = std::make_unique<cResourceManager>();
        registerDocumentKinds(*m_resources);
        // Built last. Its constructor already writes common/config.ini, since the first test reads
        // the file right after start() and before any setter.
        m_settings = std::make_unique<cSettingsManager>();
    }
    // Runs in the reverse of start(), settings first, so the settings manager's save on
    // destruction runs while the managers built before it still exist. The setter test finds its
    // values on disk only after this call.
    void stop()
    {
        m_settings.reset();
        m_resources.reset();
        m_logs.reset();
        m_files.reset();
    }
    std::string settingsFile() const { return readBytes(m_folder / "common/config.ini"); }
    // Stops again so a test that returns after start() still destroys the managers; after an
    // explicit stop() this only resets empty pointers, which does nothing.
    void TearDown() override { stop(); }

    std::unique_ptr<cFileManager> m_files;
    std::unique_ptr<cLogManager> m_logs;
    std::unique_ptr<cResourceManager> m_resources;
    std::unique_ptr<cSettingsManager> m_settings;
};

// Round trip: the first run copies the defaults, sets width to 640 and saves on stop. The second
// run reads 640 over the caller's 800 and still finds height 768 in the second [Graphics] section.
TEST_F(SettingsTest, FirstStartCopiesTheDefaultAndALaterStartReadsTheCopy)
{
    start();
    EXPECT_EQ(settingsFile(),
              iniBytes("[Game]\napp_folder=\"Oven Rush\"\nwindow_title=\"Oven Rush\"\n\n[Graphics]\nwidth=\"1024\"\n"
                       "fullscreen=\"1\"\n\n[Sound]\nmusic_volume=\"70\"\n\n[Graphics]\nheight=\"768\"\n"))
        << "quoted values, a split section written twice";
    m_settings->setUInt(L"Graphics", L"width", 640);
    stop();

    start();
    uint32_t width = 800;
    m_settings->getUInt(L"Graphics", L"width", width);
    EXPECT_EQ(width, 640u);
    uint32_t height = 0;
    m_settings->getULong(L"Graphics", L"height", height);
    EXPECT_EQ(height, 768u);
    // After the save, nothing is left at the temporary name that storing goes through.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "common/config.ini.tmp"));
}

// Getter contract: a missing key still returns true and leaves an integer as given (800 stays
// 800), while getWString with a missing key empties the string ("old" becomes empty).
TEST_F(SettingsTest, GettersKeepTheCallersDefault)
{
    start();
    uint32_t missing = 800;
    EXPECT_TRUE(m_settings->getUInt(L"Graphics", L"refrashrate", missing));
    EXPECT_EQ(missing, 800u);
    cWideString text(L"old");
    m_settings->getWString(L"Graphics", L"nothing", text);
    EXPECT_TRUE(text.empty());
    cNarrowString title;
    // The quotes in the stored file are not part of the value: Oven Rush comes back without them.
    m_settings->getString(L"Game", L"window_title", title);
    EXPECT_EQ(title.str(), "Oven Rush");
    bool fullscreen = false;
    m_settings->getBool(L"Graphics", L"fullscreen", fullscreen);
    EXPECT_TRUE(fullscreen);
    int32_t wrongCase = 5;
    m_settings->getInt(L"graphics", L"width", wrongCase);
    EXPECT_EQ(wrongCase, 5) << "names compare case-sensitively";
}

// Each setter writes its value in quotes: false as "0", 1.25f as "1.25", -3 as "-3". A new key
// joins the last section of its name, so mouse_mul lands after height in the second [Graphics] and
// sound_volume after music_volume. The new section Statistics is appended at the end.
TEST_F(SettingsTest, SettersFormatValuesAndMissingKeysJoinTheirSection)
{
    start();
    m_settings->setBool(L"Graphics", L"fullscreen", false);
    m_settings->setFloat(L"Graphics", L"mouse_mul", 1.25f);
    m_settings->setInt(L"Sound", L"sound_volume", -3);
    m_settings->setString(L"Statistics", L"use", "1");
    stop();
    EXPECT_EQ(
        settingsFile(),
        iniBytes("[Game]\napp_folder=\"Oven Rush\"\nwindow_title=\"Oven Rush\"\n\n[Graphics]\nwidth=\"1024\"\n"
                 "fullscreen=\"0\"\n\n[Sound]\nmusic_volume=\"70\"\nsound_volume=\"-3\"\n\n[Graphics]\nheight=\"768\"\n"
                 "mouse_mul=\"1.25\"\n\n[Statistics]\nuse=\"1\"\n"));
}

TEST_F(SettingsTest, SampleDataDefaultsCarryEveryEngineKey)
{
    // Points the file manager at the data folder the build produces. Its window_title, Ovenrush,
    // differs from the fixture's Oven Rush, which shows which defaults were read.
    m_env.set("OVENRUSH_DATA_DIR", OVENRUSH_BINARY_DIR "/app/Data");
    start();
    const wchar_t* graphics[] = {L"width",
                                 L"height",
                                 L"colorbit",
                                 L"refrashrate",
                                 L"v_sync",
                                 L"fullscreen",
                                 L"reserve_sprite_count",
                                 L"show_triangles",
                                 L"show_fps",
                                 L"show_cursor_pos",
                                 L"show_custom_info",
                                 L"mouse_mul"};
    for (const wchar_t* key : graphics) {
        cWideString text;
        m_settings->getWString(L"Graphics", key, text);
        EXPECT_FALSE(text.empty()) << cWideString(key).toNarrow().str();
    }
    cWideString title;
    m_settings->getWString(L"Game", L"window_title", title);
    EXPECT_EQ(title.str(), L"Ovenrush");
}

TEST_F(SettingsTest, OneInstanceOnly)
{
    start();
    // getSettingsManager returns the live instance; a second construction while it exists throws.
    EXPECT_EQ(getSettingsManager(), m_settings.get());
    EXPECT_EQ(thrownText([] { cSettingsManager second; }), "Object already exist.");
}

// Whatever cannot be read to its end is kept aside, and the run goes on with
// the data folder's defaults plus what it sets itself.
TEST_F(SettingsTest, AnUnreadableFileIsKeptAsideAndTheDefaultsAreUsed)
{
    const std::string whole = iniBytes("[Graphics]\nwidth=\"640\"\nheight=\"480\"\n");
    const std::string cases[] = {
        "width=640\r\n", // UTF-8
        std::string("\xFF\xFE[\0G\0r\0", 7), // cut short in a section line
        std::string("\x89PNG\0\0\xFF\x10garbage", 15),
        whole.substr(0, whole.size() - 8), // cut short in a quoted value
        whole.substr(0, whole.size() - 1), // an odd length
        whole.substr(0, whole.find(iniBytes("=\"480").substr(2))), // cut short in a key
        iniBytes("[Graphics]\nwidth=\"640\"\nheight\nfullscreen=\"1\"\n"), // a line without its equals sign
        iniBytes("[Graphics]\nwidth=\"640\"\nheight=\"48\nfullscreen=\"1\"\n"), // a quote left open
    };
    // What every run leaves behind: the data folder's defaults with height replaced by the 600 the
    // run sets, in the second [Graphics] where height lives.
    const std::string defaults =
        iniBytes("[Game]\napp_folder=\"Oven Rush\"\nwindow_title=\"Oven Rush\"\n\n[Graphics]\nwidth=\"1024\"\n"
                 "fullscreen=\"1\"\n\n[Sound]\nmusic_volume=\"70\"\n\n[Graphics]\nheight=\"600\"\n");
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const std::string& bytes = cases[i];
        // Replaces the file the previous run saved, so each start meets exactly one unreadable
        // file while earlier aside files stay on disk.
        writeBytes(m_folder / "common/config.ini", bytes);
        start();
        uint32_t width = 800;
        m_settings->getUInt(L"Graphics", L"width", width);
        // 1024 is the data default, not the 640 in whole: nothing from the bad bytes is kept, even
        // when they begin with width="640".
        EXPECT_EQ(width, 1024u) << "the default";
        m_settings->setUInt(L"Graphics", L"height", 600);
        stop();
        // Each one kept aside beside the earlier ones, none replaced.
        for (size_t earlier = 0; earlier <= i; ++earlier) {
            // Names run .bad, then .bad.1, .bad.2 and so on. At i = 2 the test expects .bad,
            // .bad.1 and .bad.2 to hold cases 0, 1 and 2.
            const std::string kept =
                earlier == 0 ? "common/config.ini.bad" : "common/config.ini.bad." + std::to_string(earlier);
            EXPECT_EQ(readBytes(m_folder / kept), cases[earlier]);
        }
        EXPECT_EQ(settingsFile(), defaults);
        EXPECT_NE(readBytes(m_folder / "common/game.log").find("could not be read; kept as"), std::string::npos);
    }
}

// A settings file saved by an editor with other line ends keeps every value,
// and the game writes it back with CR LF.
TEST_F(SettingsTest, AFileWithAnyLineEndsKeepsItsValues)
{
    const std::string lines = "[Game]\napp_folder=\"Oven Rush\"\nwindow_title=\"Oven Rush\"\n\n[Graphics]\n"
                              "width=\"640\"\nfullscreen=\"0\"\n\n[Sound]\nmusic_volume=\"5\"\n\n[Graphics]\n"
                              "height=\"480\"\n";
    const struct {
        const char* name;
        const char* ends[3];
    } cases[] = {
        {"CR LF", {"\r\n", "\r\n", "\r\n"}},
        {"LF", {"\n", "\n", "\n"}},
        {"CR", {"\r", "\r", "\r"}},
        {"mixed", {"\r\n", "\n", "\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        size_t n = 0;
        // Each \n takes the next ending in turn. In the mixed case the first three become \r\n, \n
        // and \r, and then the cycle repeats.
        for (char ch : lines)
            text += ch == '\n' ? std::string(c.ends[n++ % 3]) : std::string(1, ch);
        // Stored as UTF-16 behind the FF FE byte-order mark, so only the line ends differ between
        // cases.
        writeBytes(m_folder / "common/config.ini", "\xFF\xFE" + utf16ToBytes(wideToUtf16(utf8ToWide(text))));
        start();
        // Each value starts away from its stored value (fullscreen at 1), so a match proves the
        // stored one was read.
        uint32_t width = 0, height = 0, music = 0, fullscreen = 1;
        m_settings->getUInt(L"Graphics", L"width", width);
        m_settings->getUInt(L"Graphics", L"height", height);
        m_settings->getUInt(L"Graphics", L"fullscreen", fullscreen);
        m_settings->getUInt(L"Sound", L"music_volume", music);
        EXPECT_EQ(width, 640u);
        EXPECT_EQ(height, 480u);
        EXPECT_EQ(fullscreen, 0u);
        EXPECT_EQ(music, 5u);
        stop();
        EXPECT_FALSE(std::filesystem::exists(m_folder / "common/config.ini.bad"));
        EXPECT_EQ(settingsFile(), iniBytes(lines));
    }
}

// A file that holds only some keys gets the others from the data folder and
// is written back whole; a value the engine cannot use is replaced and logged.
TEST_F(SettingsTest, MissingKeysComeFromTheDefaultsAndUnusableValuesAreReplaced)
{
    // These defaults lack app_folder and add refrashrate=75 and v_sync=1, the values used to fill
    // gaps and replace bad entries.
    writeBytes(data("Config/Config.ini"),
               iniBytes("[Game]\nwindow_title=\"Oven Rush\"\n[Graphics]\nwidth=1024\nrefrashrate=75\nv_sync=1\n"
                        "[Sound]\nmusic_volume=70\n"));
    // Each case holds the stored text, the file expected after the run, and the log text expected,
    // or nullptr when no Out of range line may appear.
    const struct {
        const char* stored;
        const char* written;
        const char* said;
    } cases[] = {
        {"[Graphics]\nwidth=\"640\"\nmine=\"7\"\n",
         "[Graphics]\nwidth=\"640\"\nmine=\"7\"\nrefrashrate=\"75\"\nv_sync=\"1\"\n\n[Game]\nwindow_title=\"Oven "
         "Rush\"\n\n[Sound]\nmusic_volume=\"70\"\n",
         nullptr},
        {"[Game]\nwindow_title=\"T\"\n[Graphics]\nwidth=\"640\"\nrefrashrate=\"0\"\nv_sync=\"1\"\n[Sound]\n"
         "music_volume=\"5\"\n",
         "[Game]\nwindow_title=\"T\"\n\n[Graphics]\nwidth=\"640\"\nrefrashrate=\"75\"\nv_sync=\"1\"\n\n[Sound]\n"
         "music_volume=\"5\"\n",
         "Out of range: key \"refrashrate\" of $common$/config.ini [Graphics]: \"0\"; 75 is used"},
        {"[Game]\nwindow_title=\"T\"\n[Graphics]\nwidth=\"640\"\nrefrashrate=\"60\"\nv_sync=\"-1\"\n[Sound]\n"
         "music_volume=\"5\"\n",
         "[Game]\nwindow_title=\"T\"\n\n[Graphics]\nwidth=\"640\"\nrefrashrate=\"60\"\nv_sync=\"1\"\n\n[Sound]\n"
         "music_volume=\"5\"\n",
         "Out of range: key \"v_sync\" of $common$/config.ini [Graphics]: \"-1\"; 1 is used"},
    };
    // First case: the missing keys are appended to the stored [Graphics] after the unknown mine,
    // which is kept, and the missing [Game] and [Sound] follow. Second case: refrashrate 0 becomes
    // 75. Third case: v_sync -1 becomes 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        writeBytes(m_folder / "common/config.ini", iniBytes(c.stored));
        start();
        uint32_t vSync = 0;
        m_settings->getUInt(L"Graphics", L"v_sync", vSync);
        // 1 in every case: from the defaults in the first, as stored in the second, as the
        // replacement in the third.
        EXPECT_EQ(vSync, 1u);
        stop();
        EXPECT_EQ(settingsFile(), iniBytes(c.written));
        const std::string log = readBytes(m_folder / "common/game.log");
        if (c.said) {
            EXPECT_NE(log.find(c.said), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("Out of range"), std::string::npos) << log;
        }
        // A replaced value is repaired in place; the file is not moved aside.
        EXPECT_FALSE(std::filesystem::exists(m_folder / "common/config.ini.bad"));
    }
}

TEST_F(SettingsTest, AFolderInTheFilesPlaceIsKeptAsideAndTheStartGoesOn)
{
    // A directory with contents at the file's name. The start must still succeed, and the
    // directory ends up whole under config.ini.bad.
    std::filesystem::create_directories(m_folder / "common/config.ini/inside");
    start();
    m_settings->setUInt(L"Graphics", L"width", 640);
    stop();
    EXPECT_TRUE(std::filesystem::exists(m_folder / "common/config.ini.bad/inside"));
    EXPECT_NE(readBytes(m_folder / "common/game.log").find("could not be read; kept as"), std::string::npos);
    // As on a first start: the defaults, and what this run set.
    start();
    uint32_t width = 0;
    m_settings->getUInt(L"Graphics", L"width", width);
    EXPECT_EQ(width, 640u);
    cWideString title;
    m_settings->getWString(L"Game", L"window_title", title);
    EXPECT_EQ(title.str(), L"Oven Rush");
}

// A first start where the settings cannot be stored plays on the defaults;
// the player is told once, by the name of what is in the way.
TEST_F(SettingsTest, AFirstStartThatCannotStoreTheSettingsRunsOnTheDefaults)
{
    // Each case holds a label, how to block the save, how to undo it, and the text the player must
    // see on stderr.
    const struct {
        const char* what;
        std::function<void()> fail;
        std::function<void()> mend;
        std::string said;
    } cases[] = {
        {"a folder at the temporary name",
         [&] { std::filesystem::create_directories(m_folder.common("config.ini.tmp/inside")); },
         [&] { std::filesystem::remove_all(m_folder.common("config.ini.tmp")); },
         "The settings could not be stored: the folder \"" + m_folder.common("config.ini.tmp") + "\" is in the way.\n"},
        {"a full disk", [] { cFileSizeLimit::set(0); }, [] { cFileSizeLimit::restore(); },
         "The settings could not be stored in \"" + m_folder.common("config.ini") +
             "\": the disk is full or a file-size limit is reached.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file makes each case a first start, the one that must copy the defaults.
        std::filesystem::remove(m_folder.common("config.ini"));
        c.fail();
        // Captures stderr from here through stop(), so anything said during start or shutdown is
        // caught.
        cStderrPipe captured;
        EXPECT_NO_THROW(start());
        uint32_t width = 0;
        m_settings->getUInt(L"Graphics", L"width", width);
        stop();
        const std::string said = captured.take();
        // Undone before the checks so the next case and later tests meet an unblocked folder and
        // the normal size limit.
        c.mend();
        EXPECT_EQ(width, 1024u);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // When the first and last match sit at the same place, the message appeared exactly once
        // across start and stop.
        EXPECT_EQ(said.find(c.said), said.rfind(c.said)) << "told once:\n" << said;
        EXPECT_FALSE(std::filesystem::exists(m_folder.common("config.ini")));
    }
}

// The link itself is replaced; the file it points to keeps its bytes, and the log says so.
TEST_F(SettingsTest, ASettingsFileThatIsALinkIsReplacedAndTheLogSaysSo)
{
    // A first run creates the real file, which is then moved outside and replaced by a link to it.
    start();
    stop();
    const std::string outside = m_folder / "outside.ini";
    std::filesystem::rename(m_folder.common("config.ini"), outside);
    const std::string before = readBytes(outside);
    std::filesystem::create_symlink(outside, m_folder.common("config.ini"));
    start();
    m_settings->setUInt(L"Graphics", L"width", 640);
    stop();
    EXPECT_EQ(readBytes(outside), before);
    // symlink_status looks at the name itself, so a regular file here means the link was replaced
    // rather than followed.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(m_folder.common("config.ini"))));
    EXPECT_NE(readBytes(m_folder.common("game.log"))
                  .find("settings file \"" + m_folder.common("config.ini") + "\" is a symbolic link"),
              std::string::npos);
}

TEST_F(SettingsTest, APlantedLinkAtTheTemporaryNameIsNotFollowed)
{
    start();
    stop();
    const std::string outside = m_folder / "outside.txt";
    writeBytes(outside, "keep me");
    std::filesystem::create_symlink(outside, m_folder / "common/config.ini.tmp");
    start();
    m_settings->setUInt(L"Graphics", L"width", 640);
    stop();
    EXPECT_EQ(readBytes(outside), "keep me");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(m_folder / "common/config.ini.tmp")));
    // The save still completed despite the planted link: the next run reads 640.
    start();
    uint32_t width = 0;
    m_settings->getUInt(L"Graphics", L"width", width);
    EXPECT_EQ(width, 640u);
}

// Never a wait for a writer, nor a start that fails on the listed name: the
// FIFO goes aside as a damaged file would, and the start goes on as the first.
TEST_F(SettingsTest, AFifoInPlaceOfTheSettingsFileIsKeptAsideAndTheStartGoesOn)
{
    std::filesystem::create_directories(m_folder / "common");
    // ASSERT ends the test if the FIFO cannot be made, rather than going on with no file there.
    ASSERT_EQ(::mkfifo((m_folder / "common/config.ini").c_str(), 0600), 0);
    start();
    uint32_t width = 0;
    m_settings->getUInt(L"Graphics", L"width", width);
    EXPECT_EQ(width, 1024u) << "the defaults";
    stop();
    // is_fifo on the aside name shows the FIFO itself was moved, not read and replaced.
    EXPECT_TRUE(std::filesystem::is_fifo(m_folder / "common/config.ini.bad"));
    EXPECT_TRUE(std::filesystem::is_regular_file(m_folder / "common/config.ini"));
    EXPECT_NE(readBytes(m_folder / "common/game.log").find("could not be read; kept as"), std::string::npos);
}

} // namespace
