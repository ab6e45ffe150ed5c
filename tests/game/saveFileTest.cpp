/*
 * Tests the save file that cPlayerProfile and cSaveOwner write and read. The checks cover the byte
 * layout against golden fixtures, a byte-identical round trip, unusable, linked, unreadable and
 * out-of-range files, reporting of failed saves, and that a killed writer leaves a whole file.
 * Most tests build an AtExit, whose destructor saves as the game does at exit, so the file on disk
 * is what a run leaves behind. m_sleeps, from the fixture, holds the waits the reader makes
 * between retries. Cases that depend on permissions run in a child process as nobody when the
 * tests run as the superuser.
 */
#include "engine/files/fileSizeLimit.h"
#include "engine/log/cLogManager.h"
#include "game/cPlayerProfile.h"
#include "game/cSaveFile.h"
#include "game/cSaveNotice.h"
#include "game/cSaveOwner.h"
#include "gameFixture.h"
#include "otherAccount.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace gametest;

namespace {

// Counts non-overlapping occurrences, resuming the search just past each match.
size_t countOf(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

const std::string fixtures = OVENRUSH_SOURCE_DIR "/tests/fixtures/game/";

// Reads a little-endian int32 at that offset; at() throws if fewer than four bytes remain.
int32_t le32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(at + static_cast<size_t>(i)))) << (8 * i);
    return static_cast<int32_t>(v);
}

// Writes a little-endian int32 over the four bytes at that offset, which must already exist.
void putLe32At(std::string& bytes, size_t at, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + static_cast<size_t>(i)) = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

// The name field at that offset: 64 UTF-16LE units, zero after the text.
std::string nameField(const std::u16string& text)
{
    // Pads with zero units to 64, the field's full 128 bytes; resize would also cut longer text to
    // 64.
    std::u16string units = text;
    units.resize(64, u'\0');
    return utf16ToBytes(units);
}

// A profile with the save owner beside it, written when the scope ends as
// the game writes it at exit.
struct AtExit {
    // Members are built profile first, and the destructor body runs before either member is
    // destroyed, so the exit save sees both alive.
    cPlayerProfile profile{true, cNarrowString()};
    cSaveOwner owner{profile, nullptr};
    ~AtExit() { owner.onMoment(eSaveMoment::exit); }
};

class SaveFileTest : public GameDataTest {
protected:
    std::string saved() const { return readBytes(common("data.ssp")); }

    // The same players, records and tables every time.
    void fillPlayers(cPlayerProfile& profile, int players)
    {
        // Ann's 450 and her second-table 1200 land in rows 0 and 5 of the tables, and Zoë's 90
        // lands in row 1, as the golden test checks.
        if (players >= 1) {
            profile.addPlayer(L"Ann");
            cPlayerRecord& ann = *profile.getPlayer(0);
            ann.reachedLevel = 4;
            ann.currentLevel = 3;
            ann.levels[3].values[cLevelRecord::bestScore] = 450;
            ann.levels[3].values[cLevelRecord::startMoney] = 120;
            // The last int32 of Ann's block: 156 + 59 × 128 + 31 × 4 + 4 = 7836 = 20 + 7816, its
            // end.
            ann.levels[59].values[31] = -2;
            profile.submitHighScore(450);
            profile.submitHighScore2(1200);
        }
        if (players >= 2) {
            profile.addPlayer(L"Zo\u00EB \U0001F355");
            profile.getPlayer(1)->levels[1].values[cLevelRecord::expert] = 1;
            profile.submitHighScore(90);
        }
    }

    void checkGolden(const std::string& bytes, const std::string& name)
    {
        const std::string path = fixtures + name;
        // With OVENRUSH_UPDATE_GOLDEN set, the fixture is rewritten from these bytes, so the
        // comparison that follows passes.
        if (std::getenv("OVENRUSH_UPDATE_GOLDEN"))
            writeBytes(path, bytes);
        EXPECT_TRUE(bytes == readBytes(path)) << "differs from " << path;
    }
};

TEST_F(SaveFileTest, GoldenFilesOfZeroOneAndTwoPlayers)
{
    // 1340 = a 20-byte header + 10 table rows × 132. Each player adds 7816 = 128 name bytes + two
    // level ints + 60 records × 128, giving 9156 and 16972.
    const size_t sizes[] = {1340, 9156, 16972};
    for (int players = 0; players <= 2; ++players) {
        SCOPED_TRACE(players);
        std::filesystem::remove(common("data.ssp"));
        {
            AtExit run;
            cPlayerProfile& profile = run.profile;
            fillPlayers(profile, players);
            // Written here, then again by AtExit's exit save before the bytes are read.
            ASSERT_TRUE(profile.writeSave().written());
        }
        const std::string bytes = saved();
        ASSERT_EQ(bytes.size(), sizes[players]);
        checkGolden(bytes, "save_" + std::to_string(players) + ".ssp");

        // The fields where the layout puts them.
        EXPECT_EQ(bytes.substr(0, 4), std::string("SS\0\0", 4));
        // The current index is the last player added, players − 1, which is −1 with none.
        EXPECT_EQ(le32(bytes, 4), players - 1);
        EXPECT_EQ(le32(bytes, 8), 60) << "sound volume from the settings";
        EXPECT_EQ(le32(bytes, 12), 70) << "music volume from the settings";
        EXPECT_EQ(le32(bytes, 16), players);
        // Player blocks start at 20, and the score tables follow the last one.
        const size_t tables = 20 + 7816 * static_cast<size_t>(players);
        for (size_t row = 0; row < 10; ++row) {
            const size_t at = tables + row * 132;
            // Rows 0, 5 and, with Zoë, 1 hold scores. Every other row keeps the Empty name and a
            // zero score.
            const bool used = players >= 1 && (row == 0 || row == 5 || (players == 2 && row == 1));
            if (!used) {
                EXPECT_EQ(bytes.substr(at, 128), nameField(u"Empty")) << row;
                EXPECT_EQ(le32(bytes, at + 128), 0) << row;
            }
        }
        if (players >= 1) {
            EXPECT_EQ(bytes.substr(20, 128), nameField(u"Ann"));
            // Ann's block: reached level at 148 and current level at 152. Level records follow
            // from 156, 128 bytes each, with best score first and start money next.
            EXPECT_EQ(le32(bytes, 148), 4);
            EXPECT_EQ(le32(bytes, 152), 3);
            EXPECT_EQ(le32(bytes, 156 + 3 * 128), 450);
            EXPECT_EQ(le32(bytes, 156 + 3 * 128 + 4), 120);
            EXPECT_EQ(le32(bytes, 156 + 59 * 128 + 31 * 4), -2);
            EXPECT_EQ(le32(bytes, 156 + 7 * 128 + 4 * 4), 1) << "default refrigerator level";
            EXPECT_EQ(le32(bytes, 156 + 7 * 128 + 7 * 4), 0) << "default popcorn level";
            EXPECT_EQ(bytes.substr(tables, 128), nameField(u"Ann"));
            EXPECT_EQ(le32(bytes, tables + 128), 450);
            EXPECT_EQ(le32(bytes, tables + 5 * 132 + 128), 1200);
        }
        if (players == 2) {
            EXPECT_EQ(bytes.substr(20 + 7816, 128), nameField(u"Zo\u00EB \U0001F355"));
            EXPECT_EQ(le32(bytes, tables + 132 + 128), 90);
        }
    }
}

TEST_F(SaveFileTest, ASavedProfileComesBackWhole)
{
    {
        AtExit run;
        cPlayerProfile& profile = run.profile;
        fillPlayers(profile, 2);
        profile.setMusicVolume(33);
        profile.setSoundVolume(44);
        profile.selectPlayer(0);
    }
    // The first run saved at exit. This second run loads that file, and writing it back must give
    // identical bytes.
    const std::string first = saved();
    AtExit run;
    cPlayerProfile& profile = run.profile;
    // A present, valid file is read without waiting.
    EXPECT_TRUE(m_sleeps.empty());
    ASSERT_EQ(profile.getPlayerCount(), 2);
    EXPECT_EQ(profile.getCurrentPlayerIndex(), 0);
    EXPECT_EQ(profile.getLevel(), 3) << "the current player's level";
    EXPECT_EQ(profile.getMusicVolume(), 33);
    EXPECT_EQ(profile.getSoundVolume(), 44);
    EXPECT_EQ(profile.getPlayer(1)->name.toWide().str(), L"Zo\u00EB \U0001F355");
    EXPECT_EQ(profile.getPlayer(0)->levels[59].values[31], -2);
    cWideString name;
    cWideString score;
    profile.fillHighScoreScreen(2, name, score);
    EXPECT_EQ(name.str(), L"Empty") << "the stored Empty rows come back as one entry";
    EXPECT_EQ(score.str(), L"0");
    ASSERT_TRUE(profile.writeSave().written());
    EXPECT_TRUE(saved() == first);
    EXPECT_FALSE(std::filesystem::exists(common("temp_data.ssp"))) << "the temporary file became the save file";
}

TEST_F(SaveFileTest, WithoutASaveFileTheVolumesComeFromTheSettings)
{
    AtExit run;
    cPlayerProfile& profile = run.profile;
    EXPECT_EQ(profile.getPlayerCount(), 0);
    EXPECT_EQ(profile.getCurrentPlayerIndex(), -1);
    // With no file, the volumes fall back to the settings, 70 and 60, unlike a damaged file, which
    // gives 0.
    EXPECT_EQ(profile.getMusicVolume(), 70);
    EXPECT_EQ(profile.getSoundVolume(), 60);
    EXPECT_TRUE(m_sleeps.empty()) << "a missing file is not waited for";
}

struct BadFile {
    const char* what;
    std::function<std::string(const std::string& onePlayer)> make;
};

TEST_F(SaveFileTest, UnusableFilesGiveAnEmptyProfileAndAreKeptAside)
{
    const std::string onePlayer = readBytes(fixtures + "save_1.ssp");
    ASSERT_EQ(onePlayer.size(), 9156u);
    // Each case is made from the one-player fixture. The size must be exactly 1340 + 7816 × count,
    // so a byte more or less, a count that disagrees with the size, or another magic all fail.
    const BadFile cases[] = {
        {"wrong magic", [](const std::string& b) { return "PK\x03\x04" + b.substr(4); }},
        {"truncated", [](const std::string& b) { return b.substr(0, b.size() - 100); }},
        {"one byte more", [](const std::string& b) { return b + "x"; }},
        {"huge count",
         [](const std::string& b) {
             // 1340 bytes is the zero-player size, which a count of INT32_MAX contradicts.
             std::string s = b.substr(0, 1340);
             putLe32At(s, 16, 0x7FFFFFFF);
             return s;
         }},
        {"negative count",
         [](const std::string& b) {
             std::string s = b;
             putLe32At(s, 16, -1);
             return s;
         }},
        {"count beyond the size",
         [](const std::string& b) {
             std::string s = b;
             putLe32At(s, 16, 2);
             return s;
         }},
        {"header only", [](const std::string& b) { return b.substr(0, 20); }},
        {"three bytes", [](const std::string&) { return std::string("SS\0", 3); }},
        {"empty", [](const std::string&) { return std::string(); }},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(common("data.ssp.bad"));
        const std::string bad = c.make(onePlayer);
        writeBytes(common("data.ssp"), bad);
        {
            AtExit run;
            cPlayerProfile& profile = run.profile;
            EXPECT_EQ(profile.getPlayerCount(), 0);
            EXPECT_EQ(profile.getCurrentPlayerIndex(), -1);
            // Volumes are 0 here, not the settings' 70 and 60.
            EXPECT_EQ(profile.getMusicVolume(), 0);
            EXPECT_EQ(profile.getSoundVolume(), 0);
            cWideString name;
            cWideString score;
            profile.fillHighScoreScreen(0, name, score);
            EXPECT_EQ(name.str(), L"Empty");
            EXPECT_TRUE(readBytes(common("data.ssp")) == bad) << "untouched until the next save";
        }
        // After the bad file is set aside as data.ssp.bad, the exit save writes a fresh
        // zero-player file.
        EXPECT_EQ(saved().size(), 1340u);
        EXPECT_TRUE(readBytes(common("data.ssp.bad")) == bad);
    }
    // None of these files is retried.
    EXPECT_TRUE(m_sleeps.empty());
}

TEST_F(SaveFileTest, EveryUnusableFileIsKeptAsideUnderAFreeNameThatTheLogGives)
{
    cLogManager logs;
    logs.getChannel("game", true);
    // A folder stands at the first free name: it is passed over, not replaced.
    std::filesystem::create_directories(common("data.ssp.bad.2/inside"));
    const std::string damaged[] = {"first damage", "second damage", "third damage"};
    // Each run finds damage, sets it aside under the next free name and saves a fresh file, which
    // the next pass overwrites with new damage.
    for (const std::string& bad : damaged) {
        writeBytes(common("data.ssp"), bad);
        const AtExit run;
    }
    EXPECT_EQ(readBytes(common("data.ssp.bad")), "first damage");
    EXPECT_EQ(readBytes(common("data.ssp.bad.1")), "second damage");
    EXPECT_TRUE(std::filesystem::exists(common("data.ssp.bad.2/inside")));
    EXPECT_EQ(readBytes(common("data.ssp.bad.3")), "third damage");
    EXPECT_EQ(saved().size(), 1340u);
    const std::string log = readBytes(common("game.log"));
    // The log names each kept file; .bad.2 is not among them.
    for (const char* kept : {"data.ssp.bad\"", "data.ssp.bad.1\"", "data.ssp.bad.3\""})
        EXPECT_NE(log.find(std::string("the unusable save file is kept as \"") + common(kept)), std::string::npos)
            << kept << "\n"
            << log;
}

TEST_F(SaveFileTest, ASaveFileThatIsALinkIsReplacedByAFileAndTheLogSaysSoOnce)
{
    cLogManager logs;
    logs.getChannel("game", true);
    {
        AtExit run;
        cPlayerProfile& profile = run.profile;
        fillPlayers(profile, 1);
    }
    const std::string old = saved();
    const std::string elsewhere = common("../elsewhere.ssp");
    // The save is moved out of the folder, and a link to it is put in its place.
    std::filesystem::rename(common("data.ssp"), elsewhere);
    std::filesystem::create_symlink(elsewhere, common("data.ssp"));
    // Round 0 reads one player through the link and saves 2 as a regular file. Round 1 reads those
    // 2 and saves 3: Ann and two Bobs.
    for (int round = 0; round < 2; ++round) {
        AtExit run;
        cPlayerProfile& profile = run.profile;
        EXPECT_EQ(profile.getPlayerCount(), 1 + round) << "read through the link, then the file";
        profile.addPlayer(L"Bob");
    }
    EXPECT_FALSE(std::filesystem::is_symlink(common("data.ssp")));
    EXPECT_EQ(saved().size(), 1340u + 3 * cSaveFile::playerSize);
    EXPECT_TRUE(readBytes(elsewhere) == old) << "the link's target keeps the old save";
    const std::string log = readBytes(common("game.log"));
    const std::string said = "is a symbolic link: it is replaced by a regular file";
    ASSERT_NE(log.find(said), std::string::npos) << log;
    // The link is reported once, in the round that replaced it.
    EXPECT_EQ(log.find(said, log.find(said) + 1), std::string::npos) << log;
}

TEST_F(SaveFileTest, StoredFieldsThatNameNothingAreHeldToTheirMeaning)
{
    std::string bytes = readBytes(fixtures + "save_2.ssp");
    ASSERT_EQ(bytes.size(), 16972u);
    // The first name without its terminating zero.
    bytes.replace(20, 128, utf16ToBytes(std::u16string(64, u'A')));
    // A sound volume of 250 and a music volume of −4 are held to 100 and 0 on load.
    putLe32At(bytes, 8, 250);
    putLe32At(bytes, 12, -4);
    // With two players, index 2, 5 or a negative one names nobody. No player is selected, and −1
    // is stored on the next save.
    for (int32_t current : {2, 5, -7, INT32_MIN}) {
        SCOPED_TRACE(current);
        putLe32At(bytes, 4, current);
        writeBytes(common("data.ssp"), bytes);
        {
            AtExit run;
            cPlayerProfile& profile = run.profile;
            ASSERT_EQ(profile.getPlayerCount(), 2);
            EXPECT_EQ(profile.getCurrentPlayerIndex(), -1);
            EXPECT_EQ(profile.getLevelStartMoney(0), 0);
            EXPECT_EQ(profile.getPlayer(0)->name.toWide().str(), std::wstring(63, L'A'));
            EXPECT_EQ(profile.getSoundVolume(), 100);
            EXPECT_EQ(profile.getMusicVolume(), 0);
        }
        const std::string again = saved();
        ASSERT_EQ(again.size(), 16972u);
        EXPECT_EQ(le32(again, 4), -1);
        EXPECT_EQ(again.substr(20, 128), nameField(std::u16string(63, u'A')));
        // Such values are corrected, not treated as damage, so the file is not set aside.
        EXPECT_FALSE(std::filesystem::exists(common("data.ssp.bad")));
    }
}

TEST_F(SaveFileTest, AFileThatCannotBeReadIsTriedElevenTimesAndKept)
{
    // A folder at the save name makes reading fail. The reader waits 500 ten times between eleven
    // attempts, then moves the folder aside and saves a fresh file.
    std::filesystem::create_directories(common("data.ssp/inside"));
    {
        AtExit run;
        cPlayerProfile& profile = run.profile;
        EXPECT_EQ(m_sleeps, std::vector<uint32_t>(10, 500));
        EXPECT_EQ(profile.getPlayerCount(), 0);
        // As with a missing file, the volumes come from the settings.
        EXPECT_EQ(profile.getMusicVolume(), 70);
    }
    EXPECT_EQ(saved().size(), 1340u);
    EXPECT_TRUE(std::filesystem::exists(common("data.ssp.bad/inside")));
}

// A save that fails is tried once, never waited on (it happens inside a
// frame), leaves the old file as it was, and says what happened.
TEST_F(SaveFileTest, AFailedSaveKeepsTheOldFileWaitsForNothingAndSaysWhatHappened)
{
    using Failure = cSaveFile::WriteFailure;
    const std::string earlier = readBytes(fixtures + "save_1.ssp");
    // Calls act on data.ssp.bad and on every numbered name from .1 to .999, the names used to set
    // a file aside.
    const auto badNames = [&](const std::function<void(const std::string&)>& act) {
        act(common("data.ssp.bad"));
        for (int n = 1; n <= 999; ++n)
            act(common("data.ssp.bad." + std::to_string(n)));
    };
    const struct {
        const char* what;
        std::string before; // the save file at start; empty for none
        std::function<void()> fail;
        std::function<void()> mend;
        Failure failure;
        std::string said;
        bool asNobody;
    } cases[] = {
        {"a folder in the way", earlier, [&] { std::filesystem::create_directories(common("temp_data.ssp/inside")); },
         [&] { std::filesystem::remove_all(common("temp_data.ssp")); }, Failure::folderInTheWay,
         "a folder is in the way of the save file. The earlier save is kept.", false},
        {"no free name to keep the damaged file", "damage",
         [&] { badNames([](const std::string& name) { writeBytes(name, "kept"); }); },
         [&] { badNames([](const std::string& name) { std::filesystem::remove(name); }); }, Failure::noSetAsideName,
         "the unusable save file cannot be kept aside: every spare name is taken. The unreadable file is left as it "
         "is; the progress is kept in \"" +
             common("temp_data.ssp") + "\".",
         false},
        // As a full disk does: every write that would grow a file fails.
        {"a full disk", earlier, [] { filetest::cFileSizeLimit::set(0); }, [] { filetest::cFileSizeLimit::restore(); },
         Failure::full, "the disk is full or a file-size limit is reached. The earlier save is kept.", false},
        {"a full disk at the first start", "", [] { filetest::cFileSizeLimit::set(0); },
         [] { filetest::cFileSizeLimit::restore(); }, Failure::full,
         "the disk is full or a file-size limit is reached. There is no earlier save.", false},
        {"a read-only folder", earlier, [&] { ::chmod(common("").c_str(), 0555); },
         [&] { ::chmod(common("").c_str(), 0755); }, Failure::readOnly,
         "the shared folder is read-only. The earlier save is kept.", true},
    };
    // Empty when the case went as it should; otherwise what went wrong.
    const auto run = [&](const auto& c) -> std::string {
        // Two saves at two moments must both fail with the case's failure, without waiting,
        // without changing the old file, and with one message each. Once mended, the exit save
        // must succeed.
        cPlayerProfile profile(true, cNarrowString());
        cSaveOwner owner(profile, nullptr);
        profile.addPlayer(L"Bob");
        // Clears any waits from loading, so only waits made during the saves count.
        m_sleeps.clear();
        c.fail();
        // Permissions do not bind the superuser: that case runs as nobody.
        if (c.asNobody && ::geteuid() == 0 && !accounttest::becomeAccount(accounttest::kNobody))
            return "cannot become nobody";
        // Captures stderr, where the failure messages are written.
        filetest::cStderrPipe captured;
        const cSaveFile::WriteResult first = owner.onMoment(eSaveMoment::playerCreated);
        const cSaveFile::WriteResult second = owner.onMoment(eSaveMoment::purchase);
        const std::string said = captured.take();
        c.mend();
        std::string wrong;
        if (first.failure != c.failure || second.failure != c.failure)
            wrong += "failure " + std::to_string(static_cast<int>(first.failure)) + "; ";
        if (!m_sleeps.empty())
            wrong += "it waited; ";
        // Nobody may not read it; the test reads it after.
        if (!c.asNobody && readBytes(common("data.ssp")) != c.before)
            wrong += "the old file changed; ";
        const std::string told = "The progress could not be saved in \"" + common("data.ssp") + "\": " + c.said;
        // Each failed save is said, the second as the first.
        if (countOf(said, told) != 2)
            wrong += "said \"" + said + "\"; ";
        // The nobody case returns before the mended save: the parent mends its folder after the
        // child exits.
        if (c.asNobody)
            return wrong;
        // Once the folder is mended the next save goes through.
        if (!owner.onMoment(eSaveMoment::exit).written())
            wrong += "not written once mended; ";
        return wrong;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(common("data.ssp"));
        if (!c.before.empty())
            writeBytes(common("data.ssp"), c.before);
        if (!c.asNobody) {
            EXPECT_EQ(run(c), "");
            continue;
        }
        // Runs in a child process so that becoming nobody leaves the test's own account alone. The
        // child prints what went wrong and exits 0 only if nothing did. stderr is flushed because
        // _Exit skips flushing.
        EXPECT_EXIT(
            {
                const std::string wrong = run(c);
                std::fprintf(stderr, "%s\n", wrong.c_str());
                std::fflush(stderr);
                std::_Exit(wrong.empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        // fail changed the folder on disk, so the parent mends it before checking that the old
        // file was kept.
        c.mend();
        EXPECT_TRUE(readBytes(common("data.ssp")) == c.before);
    }
}

// A save file the player may not read is not damage: it is not waited for,
// not moved aside and not saved over.
TEST_F(SaveFileTest, ASaveFileThisUserMayNotReadStaysAsItIs)
{
    {
        AtExit run;
        cPlayerProfile& profile = run.profile;
        fillPlayers(profile, 1);
    }
    // A one-player save, made unreadable by mode 0 just after.
    const std::string old = saved();
    ::chmod(common("data.ssp").c_str(), 0);
    // In the child, exit code 2 means it could not become nobody. Exit code 0 means there were no
    // waits and the permission message reached stderr.
    EXPECT_EXIT(
        {
            // Permissions do not bind the superuser: the check runs as nobody.
            if (::geteuid() == 0 && !accounttest::becomeAccount(accounttest::kNobody))
                std::_Exit(2);
            m_sleeps.clear();
            filetest::cStderrPipe captured;
            {
                AtExit run;
                cPlayerProfile& profile = run.profile;
                profile.addPlayer(L"Bob");
                run.owner.onMoment(eSaveMoment::playerCreated);
            }
            const std::string said = captured.take();
            const bool told = said.find("may not be read by this user (a permission problem)") != std::string::npos;
            std::_Exit(m_sleeps.empty() && told ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ::chmod(common("data.ssp").c_str(), 0644);
    // Back in the parent, with read access restored, the file is unchanged and was not set aside.
    EXPECT_TRUE(saved() == old);
    EXPECT_FALSE(std::filesystem::exists(common("data.ssp.bad")));
}

TEST_F(SaveFileTest, APlantedLinkAtTheTemporaryNameIsNotFollowed)
{
    const std::string outside = common("../outside.txt");
    writeBytes(outside, "keep me");
    std::filesystem::create_directories(common(""));
    // The temporary name is a link to a file outside the folder before the save begins.
    std::filesystem::create_symlink(outside, common("temp_data.ssp"));
    {
        AtExit run;
        cPlayerProfile& profile = run.profile;
        fillPlayers(profile, 1);
        EXPECT_TRUE(profile.writeSave().written());
    }
    // The save replaced the link instead of writing through it.
    EXPECT_EQ(readBytes(outside), "keep me");
    EXPECT_FALSE(saved().empty());
}

TEST_F(SaveFileTest, DecodingChecksTheSizeFirst)
{
    cSaveContents contents;
    // Four bytes are fewer than even the zero-player size and are reported damaged.
    EXPECT_EQ(cSaveFile::decode(std::string("SS\0\0", 4), contents), cSaveFile::Check::damaged);
    uint32_t players = 0;
    // A size maps to a player count only when size − 1340 is a multiple of 7816: 16972 gives 2,
    // and 1339 gives none.
    EXPECT_TRUE(cSaveFile::playersForSize(1340, players));
    EXPECT_EQ(players, 0u);
    EXPECT_TRUE(cSaveFile::playersForSize(16972, players));
    EXPECT_EQ(players, 2u);
    EXPECT_FALSE(cSaveFile::playersForSize(1339, players));
    EXPECT_FALSE(cSaveFile::playersForSize(1340 + 7816ull * 1001, players)) << "more players than any menu makes";
    EXPECT_FALSE(cSaveFile::playersForSize(uint64_t{1} << 40, players));
}

// A child saves over and over and is killed at random moments: the save file
// it leaves is always one whole save, never a mix or a part.
TEST_F(SaveFileTest, AKillAtAnyMomentLeavesAWholeSaveFile)
{
    // A fixed seed gives the same kill delays on each run.
    std::mt19937 random(20261212);
    for (int round = 0; round < 25; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child loads what earlier rounds left and prunes it to Ann alone. It then alternately
        // adds and deletes Bob, saving after each change, until it is killed.
        if (child == 0) {
            ::close(ready[0]);
            AtExit run;
            cPlayerProfile& profile = run.profile;
            if (profile.getPlayerCount() == 0)
                profile.addPlayer(L"Ann");
            while (profile.getPlayerCount() > 1) {
                profile.selectPlayer(profile.getPlayerCount() - 1);
                profile.deleteCurrentPlayer();
            }
            for (int i = 0;; ++i) {
                if (i % 2 == 0)
                    profile.addPlayer(L"Bob");
                else
                    profile.deleteCurrentPlayer();
                profile.setSoundVolume(i % 101);
                profile.writeSave();
                // Tells the parent once the first save is done, so a save file exists before any
                // kill.
                if (i == 0 && ::write(ready[1], "s", 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(ready[1]);
        char signal = 0;
        ASSERT_EQ(::read(ready[0], &signal, 1), 1);
        ::close(ready[0]);
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        const std::string bytes = saved();
        cSaveContents contents;
        // Wherever the kill landed, the file decodes as valid, with Ann first and one or two
        // players.
        ASSERT_EQ(cSaveFile::decode(bytes, contents), cSaveFile::Check::valid) << "round " << round;
        EXPECT_TRUE(contents.players.size() == 1 || contents.players.size() == 2);
        EXPECT_EQ(contents.players.at(0).name.toWide().str(), L"Ann");
    }
}

} // namespace
