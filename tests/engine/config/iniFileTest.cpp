/*
 * Checks the INI reader on UTF-16 byte streams. Sections and entries are kept in file order, and
 * case-sensitive lookups answer with the first matching entry. Editing goes through setValue and
 * addValue. Anything but little-endian text with its mark is rejected. The remaining tests cover
 * the rules that turn a line into a key and value: line ends, quotes, comments and blanks.
 */
#include "engine/config/cIniFile.h"
#include "engine/files/testByteStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

cIniFile readIni(const std::string& bytes)
{
    // Every file here carries group 3, which the first test reads back.
    return cIniFile("test.ini", 3, std::make_unique<cTestByteStream>(bytes));
}

std::wstring lookup(const cIniReader& ini, const wchar_t* section, const wchar_t* key)
{
    // Cases that expect an empty string show that a missing key overwrites this starting text.
    cWideString out(L"untouched");
    ini.value(out, section, key);
    return out.str();
}

TEST(IniFile, ReadsSectionsAndEntriesInFileOrder)
{
    const cIniFile ini =
        readIni(utf16Document("// default settings\r\nloose=1\r\n[Game]\r\nwidth=800\r\ntitle=\"Ovenrush "
                              "Deluxe\"\r\n\r\n[Sound] ignored\r\nvolume = 80\r\n[Empty]\r\n"));
    EXPECT_EQ(ini.getKind(), resourceIni);
    EXPECT_EQ(ini.getName().str(), "test.ini");
    EXPECT_EQ(ini.getGroup(), 3);
    // The three entries are width, title and volume.
    ASSERT_EQ(ini.entries().size(), 3u);
    EXPECT_EQ(ini.entries()[0].section.str(), L"Game");
    EXPECT_EQ(ini.entries()[0].key.str(), L"width");
    EXPECT_EQ(ini.entries()[0].value.str(), L"800");
    EXPECT_EQ(lookup(ini, L"Game", L"title"), L"Ovenrush Deluxe");
    EXPECT_EQ(lookup(ini, L"Sound", L"volume"), L"80");
    EXPECT_EQ(lookup(ini, L"Game", L"loose"), L"") << "entries before the first header are skipped";
    EXPECT_EQ(lookup(ini, L"Game", L"height"), L"");
    EXPECT_TRUE(ini.hasSection(L"Sound"));
    EXPECT_FALSE(ini.hasSection(L"Empty")) << "a header without entries leaves nothing";
    EXPECT_FALSE(ini.hasSection(cWideString(L"game"))) << "names compare case-sensitively";
}

TEST(IniFile, CaseSensitiveSectionsAndSpacesInHeaders)
{
    // [Game] and [game] are two sections, and blanks inside the brackets stay part of the name.
    const cIniFile ini = readIni(utf16Document("[Game]\r\nk=1\r\n[game]\r\nk=2\r\n[ My Section ]\r\nK=3\r\n"));
    EXPECT_EQ(lookup(ini, L"Game", L"k"), L"1");
    EXPECT_EQ(lookup(ini, L"game", L"k"), L"2");
    EXPECT_EQ(lookup(ini, L" My Section ", L"K"), L"3");
    EXPECT_EQ(lookup(ini, L" My Section ", L"k"), L"");
    EXPECT_FALSE(ini.hasSection(L"My Section"));
}

TEST(IniFile, FirstEntryAnswersAndSetValueChangesEveryMatch)
{
    cIniFile ini = readIni(utf16Document("[A]\r\nkey=first\r\nkey=second\r\nother=x\r\n"));
    EXPECT_EQ(lookup(ini, L"A", L"key"), L"first");
    // Both entries for key change, not only the first one that lookups return.
    ini.setValue(L"A", L"key", L"new");
    EXPECT_EQ(ini.entries()[0].value.str(), L"new");
    EXPECT_EQ(ini.entries()[1].value.str(), L"new");
    ini.setValue(cWideString(L"A"), cWideString(L"missing"), cWideString(L"v"));
    EXPECT_EQ(ini.entries().size(), 3u) << "setValue adds nothing";
}

TEST(IniFile, AddedEntriesAreFoundAndMovedOnesStillAnswer)
{
    cIniFile ini = readIni(utf16Document("[A]\r\nx=1\r\n[B]\r\ny=2\r\n"));
    // A new entry goes to the end of its own section, and a new section is added at the end. So
    // [B]'s entry moves from index 1 to 3.
    ini.addValue(cWideString(L"A"), cWideString(L"z"), cWideString(L"3"));
    ini.addValue(cWideString(L"A"), cWideString(L"x"), cWideString(L"9"));
    ini.addValue(cWideString(L"C"), cWideString(L"w"), cWideString(L"4"));
    EXPECT_EQ(lookup(ini, L"A", L"z"), L"3");
    EXPECT_EQ(lookup(ini, L"A", L"x"), L"1") << "the first entry of a key still answers";
    EXPECT_EQ(lookup(ini, L"B", L"y"), L"2") << "moved by the insert before it";
    EXPECT_EQ(lookup(ini, L"C", L"w"), L"4");
    EXPECT_TRUE(ini.hasKey(cWideString(L"A"), cWideString(L"z")));
    EXPECT_TRUE(ini.hasSection(L"C"));
    ASSERT_EQ(ini.entries().size(), 5u);
    EXPECT_EQ(ini.entries()[3].section.str(), L"B");
}

TEST(IniFile, FilesWithoutTheLittleEndianMarkReadAsEmpty)
{
    const std::string body = "[Game]\r\nwidth=800\r\n";
    // Only UTF-16 little-endian text that begins with its FF FE mark is read. A mark alone, a
    // single byte or no bytes also give an empty file.
    const std::string cases[] = {
        body, // 8-bit text
        "\xEF\xBB\xBF" + body, // UTF-8 with its mark
        utf16Document(body, false), // UTF-16LE without a mark
        std::string("\xFE\xFF", 2) + utf16Document(body, false), // wrong byte order
        "",
        "\xFF",
        std::string("\xFF\xFE", 2),
    };
    for (const std::string& bytes : cases) {
        const cIniFile ini = readIni(bytes);
        EXPECT_TRUE(ini.entries().empty()) << bytes.size();
        EXPECT_EQ(lookup(ini, L"Game", L"width"), L"");
        EXPECT_FALSE(ini.hasSection(L"Game"));
    }
    // No stream at all also gives an empty file.
    const cIniFile none("none.ini", 0, nullptr);
    EXPECT_TRUE(none.entries().empty());
}

TEST(IniFile, ValueRules)
{
    struct Case {
        const char* line;
        const wchar_t* key;
        const wchar_t* value;
    };
    // Unquoted values lose their blanks, end at a // comment and drop a trailing slash. Quoted
    // values keep blanks, turn \" into a quote and drop any text after the closing quote. A key is
    // split at the first = after its first character, so =x=1 gives the key =x, and blanks in keys
    // vanish too.
    const Case cases[] = {
        {"a=some text // a comment", L"a", L"sometext"},
        {"a=\"some text\" // a comment", L"a", L"some text"},
        {"a=\"say \\\"hi\\\"\"", L"a", L"say \"hi\""},
        {"a=a/b", L"a", L"a/b"},
        {"a=trailing/", L"a", L"trailing"},
        {"a=path\\\"x", L"a", L"path\\\"x"},
        {"a=\"x\"tail", L"a", L"x"},
        {"a=\"x\"/y", L"a", L"x"},
        {"a=\"a\\b\"", L"a", L"a\\b"},
        {"a=\"tab\there\"", L"a", L"tabhere"},
        {"a=", L"a", L""},
        {"a=b=c", L"a", L"b=c"},
        {"max speed = 5", L"maxspeed", L"5"},
        {"=x=1", L"=x", L"1"},
        {"name=Zażółć ∑ 😀", L"name", L"Zażółć∑😀"},
    };
    for (const Case& c : cases) {
        // The next=1 line that follows checks that no value runs into the next entry.
        const cIniFile ini = readIni(utf16Document(std::string("[S]\r\n") + c.line + "\r\nnext=1\r\n"));
        EXPECT_EQ(lookup(ini, L"S", c.key), c.value) << c.line;
        EXPECT_EQ(lookup(ini, L"S", L"next"), L"1") << c.line;
    }
}

TEST(IniFile, LineRules)
{
    struct Case {
        const char* text;
        size_t entries;
        const wchar_t* key;
        const wchar_t* value;
    };
    // A last line needs no break, and leading tabs and blanks are trimmed. A commented line or a
    // key holding a slash makes no entry. A line without = joins the next one, giving runon. An
    // unclosed header drops the entries after it.
    const Case cases[] = {
        {"[S]\r\nlast=no line break", 1, L"last", L"nolinebreak"},
        {"[S]\r\n// k=1\r\n", 0, L"k", L""},
        {"[S]\r\nk/x=1\r\n", 0, L"k", L""},
        {"[S]\r\nrun\r\non=1\r\n", 1, L"runon", L"1"},
        {"[S]\r\nnoequals", 0, L"noequals", L""},
        {"[Unclosed\r\nk=1\r\n", 0, L"k", L""},
        {"[S]\r\n\t  k=1\r\n", 1, L"k", L"1"},
    };
    for (const Case& c : cases) {
        const cIniFile ini = readIni(utf16Document(c.text));
        EXPECT_EQ(ini.entries().size(), c.entries) << c.text;
        EXPECT_EQ(lookup(ini, L"S", c.key), c.value) << c.text;
    }
}

// Written on any system: every line end ends a line, in headers, comments,
// plain and quoted values, and a file of any of them reads whole.
TEST(IniFile, ALineEndsAtCrLfLfOrCr)
{
    const std::string body = "// settings\n[Game]\ntitle=\"Oven Rush\" // quoted\nwidth=800\n\n[Sound] note\n"
                             "// k=0\nvolume = 80\nlast=1";
    // Replaces each line feed in body with the next end from the list, cycling through it, so the
    // mixed cases use every kind in turn.
    const auto withEnds = [&body](const std::vector<std::string>& ends) {
        std::string text;
        size_t n = 0;
        for (char c : body)
            text += c == '\n' ? ends[n++ % ends.size()] : std::string(1, c);
        return text;
    };
    const struct {
        const char* name;
        std::vector<std::string> ends;
    } cases[] = {
        {"CR LF", {"\r\n"}},
        {"LF", {"\n"}},
        {"CR", {"\r"}},
        {"mixed", {"\r\n", "\n", "\r", "\n"}},
        {"mixed the other way", {"\n", "\r\n", "\r"}},
    };
    for (const auto& c : cases) {
        const cIniFile ini = readIni(utf16Document(withEnds(c.ends)));
        EXPECT_TRUE(ini.isWhole()) << c.name;
        // The four entries are title, width, volume and last; the commented k=0 is not among them.
        EXPECT_EQ(ini.entries().size(), 4u) << c.name;
        EXPECT_EQ(lookup(ini, L"Game", L"title"), L"Oven Rush") << c.name;
        EXPECT_EQ(lookup(ini, L"Game", L"width"), L"800") << c.name;
        EXPECT_EQ(lookup(ini, L"Sound", L"volume"), L"80") << c.name;
        EXPECT_EQ(lookup(ini, L"Sound", L"last"), L"1") << c.name;
        EXPECT_EQ(lookup(ini, L"Sound", L"k"), L"") << c.name;
    }
    // A quote left open at any line end is still a broken file.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        // isWhole turns false, yet reading resumes on the next line, so j is still found.
        const cIniFile ini = readIni(utf16Document(std::string("[S]") + end + "k=\"open" + end + "j=1" + end));
        EXPECT_FALSE(ini.isWhole()) << int(end[0]);
        EXPECT_EQ(lookup(ini, L"S", L"j"), L"1") << int(end[0]);
    }
}

TEST(IniFile, OddLastByteIsIgnored)
{
    // The extra byte is half a UTF-16 unit and is dropped, while the value before it is read
    // whole.
    const cIniFile ini = readIni(utf16Document("[S]\r\nk=1") + "\x41");
    EXPECT_EQ(lookup(ini, L"S", L"k"), L"1");
}

} // namespace
