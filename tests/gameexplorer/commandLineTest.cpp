/*
 * Tests the command-line handling of the game-explorer entry. splitCommandLine cuts a text into
 * words under quoting rules, parseCommandLine fills the add, remove, gexml and launch values from
 * those words, and isCommandAccepted judges whether the values form a usable command.
 * cCommandOptions is the option table underneath, with long and single-character options in tables
 * that grow past ten entries. setOptionsAllocationFailure makes its storage fail after a given
 * number of successful allocations, and -1 turns the failures off, so that failure paths can be
 * reached.
 */
#include "gameexplorer/cCommandOptions.h"
#include "gameexplorer/gameExplorerEntry.h"
#include "gameexplorer/optionsMemory.h"
#include "gameexplorer/splitCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Returns the words, checks that the array ends with a null entry after count words, and frees it
// with optionsFree. A null result gives no words.
std::vector<std::string> split(const char* text)
{
    int32_t count = -1;
    char** words = splitCommandLine(text, count);
    std::vector<std::string> out;
    if (!words)
        return out;
    for (int32_t i = 0; i < count; ++i)
        out.emplace_back(words[i]);
    EXPECT_EQ(words[count], nullptr);
    optionsFree(words);
    return out;
}
} // namespace

TEST(SplitCommandLine, CutsWordsAtBlanksAndKeepsQuotedBlanks)
{
    using Words = std::vector<std::string>;
    struct Case {
        const char* text;
        Words words;
    };
    // Blanks are space, tab, CR and LF. Quotes can open and close inside a word and join its
    // pieces, and an empty pair gives an empty word. A backslash before a quote stays in the word
    // while the quote still starts quoting, so a\"b c" gives a\b c. An unclosed quote runs to the
    // end.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"prog", {"prog"}},
        {"prog /add  /gexml x.xml", {"prog", "/add", "/gexml", "x.xml"}},
        {"a\tb\rc\nd", {"a", "b", "c", "d"}},
        {"\"C:\\Program Files\\x.exe\" /add", {"C:\\Program Files\\x.exe", "/add"}},
        {"ab\"c d\"ef g", {"abc def", "g"}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"\"", {""}},
        {"a\\\"b c\"", {"a\\b c"}},
        {"\"unclosed  text", {"unclosed  text"}},
        {"x\" \"", {"x "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(split(c.text), c.words) << c.text;
}

TEST(CommandLine, OptionFormsAndWhatTheEntryAccepts)
{
    struct Case {
        const char* text;
        bool add, remove;
        const char* gexml;
        const char* launch;
        bool accepted;
    };
    // Long options take a / or -- prefix, with the value either in the next word or after =. A
    // single dash and /ADD in capitals are not recognized, a flag given =1 still sets, and a later
    // gexml replaces an earlier one. /gexml takes the next word even when it looks like an option.
    // Acceptance needs exactly one of add and remove, and add also needs both values non-empty.
    const Case cases[] = {
        {"setup.exe /add /gexml tasks.xml /launch Ovenrush.exe", true, false, "tasks.xml", "Ovenrush.exe", true},
        {"setup.exe /add /gexml=tasks.xml /launch=Ovenrush.exe", true, false, "tasks.xml", "Ovenrush.exe", true},
        {"setup.exe --add --gexml tasks.xml --launch=x.exe", true, false, "tasks.xml", "x.exe", true},
        {"rundll32 hearthkey.dll,GameExplorer /remove", false, true, "", "", true},
        {"setup.exe /remove /gexml a.xml /launch b.exe", false, true, "a.xml", "b.exe", true},
        {"setup.exe /add=1 /gexml a /launch b", true, false, "a", "b", true},
        {"setup.exe /add /gexml a /gexml b /launch c", true, false, "b", "c", true},
        {"setup.exe", false, false, "", "", false},
        {"setup.exe hearthkey.dll,GameExplorer", false, false, "", "", false},
        {"setup.exe /add /remove", true, true, "", "", false},
        {"setup.exe /add /gexml tasks.xml", true, false, "tasks.xml", "", false},
        {"setup.exe /gexml /add /launch x", false, false, "/add", "x", false},
        {"setup.exe /add /gexml t.xml /launch", true, false, "t.xml", "", false},
        {"setup.exe /ADD /gexml t /launch x", false, false, "t", "x", false},
        {"setup.exe /add /gexml= /launch x", true, false, "", "x", false},
        {"setup.exe / -- /=add /add /gexml t /launch x", true, false, "t", "x", true},
        {"setup.exe -add /gexml t /launch x", false, false, "t", "x", false},
    };
    for (const Case& c : cases) {
        bool add = false;
        bool remove = false;
        std::string gexml;
        std::string launch;
        const int parsed = parseCommandLine(c.text, add, remove, gexml, launch);
        // Every text here parses, so each call returns 1.
        EXPECT_EQ(parsed, 1) << c.text;
        EXPECT_EQ(add, c.add) << c.text;
        EXPECT_EQ(remove, c.remove) << c.text;
        EXPECT_EQ(gexml, c.gexml) << c.text;
        EXPECT_EQ(launch, c.launch) << c.text;
        EXPECT_EQ(isCommandAccepted(parsed, add, remove, gexml, launch), c.accepted) << c.text;
    }
    bool add = true;
    bool remove = true;
    std::string gexml = "x";
    std::string launch = "y";
    // A null text returns 0, and a parse result of 0 is refused even when the values would be
    // usable.
    EXPECT_EQ(parseCommandLine(nullptr, add, remove, gexml, launch), 0);
    EXPECT_FALSE(isCommandAccepted(0, true, false, "a", "b"));
}

TEST(CommandOptions, GrowsItsTablesAndAnswersOnlyForRegisteredNames)
{
    static const char* const names[] = {"o0", "o1", "o2", "o3", "o4", "o5", "o6", "o7", "o8", "o9", "o10"};
    cCommandOptions options;
    ASSERT_TRUE(options.isReady());
    // The long table starts with room for 10 entries and grows to 20 for the eleventh.
    EXPECT_EQ(options.longCapacity(), 10);
    for (const char* name : names)
        ASSERT_TRUE(options.addValueOption(name));
    EXPECT_EQ(options.longCapacity(), 20);
    EXPECT_EQ(options.valueOf("o0"), nullptr);
    // Without character groups, -o0 reads as the long option o0. An unregistered -nothing is not
    // counted as an extra argument, -o7 with no word after it keeps a null value, and only "extra"
    // counts.
    options.disableCharGroups();
    ASSERT_TRUE(options.takeCommandLine("prog -o0 a -o10 b extra -nothing --o5=c -o7"));
    ASSERT_TRUE(options.parseWords());
    EXPECT_STREQ(options.valueOf("o0"), "a");
    EXPECT_STREQ(options.valueOf("o10"), "b");
    EXPECT_STREQ(options.valueOf("o5"), "c");
    EXPECT_EQ(options.valueOf("o7"), nullptr);
    EXPECT_EQ(options.valueOf("unknown"), nullptr);
    EXPECT_FALSE(options.isFlagSet("unknown"));
    EXPECT_STREQ(options.programName(), "prog");
    EXPECT_EQ(options.extraArgumentCount(), 1);
}

TEST(CommandOptions, CharacterGroupsInPosixStyle)
{
    cCommandOptions options;
    ASSERT_TRUE(options.addCharFlag('v'));
    ASSERT_TRUE(options.addCharValueOption('o'));
    ASSERT_TRUE(options.addCharValueOption('n'));
    ASSERT_TRUE(options.addFlag("all"));
    // -vo sets the v flag and lets o take the next word, and a flag's char value reads "true". The
    // unknown x is skipped, and n= gives n an empty value.
    ASSERT_TRUE(options.takeCommandLine("prog -vo out.txt -xn= 5 --all"));
    ASSERT_TRUE(options.parseWords());
    EXPECT_STREQ(options.charValueOf('v'), "true");
    EXPECT_STREQ(options.charValueOf('o'), "out.txt");
    EXPECT_STREQ(options.charValueOf('n'), "");
    EXPECT_TRUE(options.isFlagSet("all"));
}

TEST(CommandOptions, StorageFailuresAreReturnedNeverFatal)
{
    bool sawFailure = false;
    bool sawSuccess = false;
    // For each allowed number of allocations from 0 to 39, the parse either returns 0 and its
    // values are refused, or it succeeds in full. Both outcomes must occur somewhere in the range.
    for (int successes = 0; successes < 40; ++successes) {
        setOptionsAllocationFailure(successes);
        bool add = false;
        bool remove = false;
        std::string gexml;
        std::string launch;
        const int parsed = parseCommandLine("setup /add /gexml t.xml /launch x.exe", add, remove, gexml, launch);
        setOptionsAllocationFailure(-1);
        if (parsed == 0) {
            sawFailure = true;
            EXPECT_FALSE(isCommandAccepted(parsed, add, remove, gexml, launch));
        } else {
            sawSuccess = true;
            EXPECT_TRUE(add);
            EXPECT_EQ(gexml, "t.xml");
            EXPECT_EQ(launch, "x.exe");
        }
    }
    EXPECT_TRUE(sawFailure);
    EXPECT_TRUE(sawSuccess);

    static const char* const names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
    cCommandOptions options;
    // With every allocation failing, ten flags still fit the initial table. The eleventh needs the
    // table to grow and fails, then succeeds once failures are off, leaving a capacity of 20.
    setOptionsAllocationFailure(0);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(options.addFlag(names[i]));
    EXPECT_FALSE(options.addFlag(names[10]));
    setOptionsAllocationFailure(-1);
    EXPECT_TRUE(options.addFlag(names[10]));
    EXPECT_EQ(options.longCapacity(), 20);
}
