/*
 * Checks config sections that read typed values from either an INI section or an XML node. Both
 * sources are built from the same keys, so they must answer alike. The tests cover good reads,
 * missing and bad keys that leave targets unchanged, numbered keys and records that stop at the
 * first gap, and case-sensitive non-ASCII INI keys. They also cover the log lines for unreadable,
 * replaced and clamped values, each said once per log manager.
 */
#include "engine/config/cConfigSection.h"
#include "engine/config/cIniFile.h"
#include "engine/config/cTextDocument.h"
#include "engine/files/testByteStream.h"
#include "engine/log/cLogManager.h"
#include "engine/storage/fileManagerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The same keys in both forms; the values hold no blanks, which an INI file drops.
const std::vector<std::pair<std::string, std::string>> kEntries = {
    {"count", "-7"},     {"frames", "3"},     {"length", "1.5"},      {"looped", "0"},
    {"position", "4,5"}, {"rect", "1,2;3:4"}, {"color", "255,128,0"}, {"picture", "Menu/a.png"},
    {"font", "big.fnt"}, {"empty", ""},       {"badInt", "abc"},      {"badBool", "yes"},
    {"badPoint", "x,y"}, {"halfPoint", "5"},  {"halfColor", "12"},    {"v1", "1,2"},
    {"v2", "3,4"},       {"v3", "oops"},      {"v4", "7,8"},
};

std::unique_ptr<cIniFile> iniSource()
{
    // A different section comes first with its own count, so a lookup must find Keys by name. The
    // numbered sections skip Line_3.
    std::string text = "[Other]\r\ncount=99\r\n[Keys]\r\n";
    for (const auto& [key, value] : kEntries)
        text += key + "=" + value + "\r\n";
    text += "[Line_1]\r\nx=1\r\n[Line_2]\r\nx=2\r\n[Line_4]\r\nx=4\r\n";
    // The text is wrapped as a UTF-16 document, the form the INI reader needs, and the file is
    // named keys.ini with group 0.
    return std::make_unique<cIniFile>("keys.ini", 0, std::make_unique<cTestByteStream>(utf16Document(text)));
}

std::unique_ptr<cTextDocument> xmlSource()
{
    // The root element plays the part of the Keys section, and the Line_ records are its child
    // elements.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<Keys>";
    for (const auto& [key, value] : kEntries)
        text += "<" + key + ">" + value + "</" + key + ">";
    text += "<Line_1><x>1</x></Line_1><Line_2><x>2</x></Line_2><Line_4><x>4</x></Line_4></Keys>";
    return std::make_unique<cTextDocument>("keys.xml", 0, std::make_unique<cTestByteStream>(utf16Document(text)));
}

// Runs the checks over the INI section and over the document node alike.
template <class Check>
void forBothSources(Check check)
{
    // Both sources are locals here, so they outlive every section the check builds from them.
    const auto ini = iniSource();
    const auto xml = xmlSource();
    check(cConfigSection(*ini, cWideString(L"Keys")), "INI");
    check(cConfigSection(*xml), "XML");
}

TEST(ConfigSection, BothSourcesGiveTheSameValues)
{
    forBothSources([](const cConfigSection& config, const char* source) {
        SCOPED_TRACE(source);
        int32_t count = 0;
        uint32_t frames = 0;
        float length = 0.0f;
        bool looped = true;
        cPoint position;
        // The rect value separates its last two numbers with a colon, and rect[3] must still come
        // out as 4.
        float rect[4] = {};
        uint32_t color = 0;
        cNarrowString picture, font("default");
        cWideString empty(L"unset");
        EXPECT_TRUE(config.get("count", count));
        EXPECT_TRUE(config.get("frames", frames));
        EXPECT_TRUE(config.get("length", length));
        EXPECT_TRUE(config.get("looped", looped));
        EXPECT_TRUE(config.get("position", position));
        EXPECT_TRUE(config.get("rect", rect));
        // 255,128,0 packs to 0xFF8000, with the first component in the highest of the three bytes.
        EXPECT_TRUE(config.getColor("color", color));
        EXPECT_TRUE(config.get("picture", picture));
        EXPECT_TRUE(config.getWord("font", font));
        EXPECT_TRUE(config.get("empty", empty)) << "an empty value is there";
        EXPECT_EQ(count, -7);
        EXPECT_EQ(frames, 3u);
        EXPECT_FLOAT_EQ(length, 1.5f);
        EXPECT_FALSE(looped);
        EXPECT_FLOAT_EQ(position.x, 4.0f);
        EXPECT_FLOAT_EQ(position.y, 5.0f);
        EXPECT_FLOAT_EQ(rect[3], 4.0f);
        EXPECT_EQ(color, 0xFF8000u);
        EXPECT_EQ(picture.str(), "Menu/a.png");
        EXPECT_EQ(font.str(), "big.fnt");
        EXPECT_EQ(empty.str(), L"");
        EXPECT_EQ(config.text("picture").str(), L"Menu/a.png");
        // Asking name for a missing key yields an empty narrow string rather than failing.
        EXPECT_EQ(config.name("missing").str(), "");
        EXPECT_TRUE(config.has("empty"));
        EXPECT_FALSE(config.has("missing"));
    });
}

TEST(ConfigSection, MissingAndBadValuesKeepTheTarget)
{
    forBothSources([](const cConfigSection& config, const char* source) {
        SCOPED_TRACE(source);
        const struct {
            const char* key;
        } keys[] = {{"missing"}, {"badInt"}, {"badBool"}, {"badPoint"}, {"empty"}};
        for (const auto& c : keys) {
            SCOPED_TRACE(c.key);
            int32_t i = 11;
            uint32_t u = 12;
            float f = 13.0f;
            bool b = true;
            cPoint p(-100.0f, -100.0f);
            float v[4] = {1, 2, 3, 4};
            uint32_t rgb = 0x010203;
            EXPECT_FALSE(config.get(c.key, i));
            EXPECT_FALSE(config.get(c.key, u));
            EXPECT_FALSE(config.get(c.key, f));
            EXPECT_FALSE(config.get(c.key, b));
            EXPECT_FALSE(config.get(c.key, p));
            EXPECT_FALSE(config.get(c.key, v));
            EXPECT_FALSE(config.getColor(c.key, rgb));
            EXPECT_EQ(i, 11);
            EXPECT_EQ(u, 12u);
            EXPECT_FLOAT_EQ(f, 13.0f);
            EXPECT_TRUE(b);
            EXPECT_FLOAT_EQ(p.x, -100.0f);
            EXPECT_FLOAT_EQ(p.y, -100.0f);
            EXPECT_FLOAT_EQ(v[0], 1.0f);
            EXPECT_EQ(rgb, 0x010203u);
        }
        cWideString text(L"kept");
        EXPECT_FALSE(config.get("missing", text));
        EXPECT_EQ(text.str(), L"kept");

        // A value read in part keeps its leading numbers and the rest of the target, and counts as bad.
        cPoint half(-1.0f, -1.0f);
        EXPECT_FALSE(config.get("halfPoint", half));
        EXPECT_FLOAT_EQ(half.x, 5.0f);
        EXPECT_FLOAT_EQ(half.y, -1.0f);
        uint32_t halfColor = 0x00FFFF;
        EXPECT_FALSE(config.getColor("halfColor", halfColor));
        // 12 is 0x0C and replaces only the first byte; the last two bytes of the target stay.
        EXPECT_EQ(halfColor, 0x0CFFFFu);
    });
}

TEST(ConfigSection, NumberedKeysAndRecordsEndAtTheFirstMissing)
{
    forBothSources([](const cConfigSection& config, const char* source) {
        SCOPED_TRACE(source);
        const std::vector<cPoint> points = config.points("v");
        ASSERT_EQ(points.size(), 2u) << "v3 cannot be read, so v4 is never reached";
        EXPECT_FLOAT_EQ(points[1].y, 4.0f);
        EXPECT_TRUE(config.points("none").empty());

        // Counting from 1, Line_1 and Line_2 are found, and the missing Line_3 hides Line_4.
        const std::vector<cConfigSection> lines = config.numberedRecords("Line_");
        ASSERT_EQ(lines.size(), 2u);
        int32_t x = 0;
        // lines[1] is Line_2, whose x is 2.
        EXPECT_TRUE(lines[1].get("x", x));
        EXPECT_EQ(x, 2);
        EXPECT_TRUE(config.numberedRecords("Line_", 0).empty()) << "counting from 0 needs a Line_0";
        EXPECT_FALSE(config.record("Nothing").has_value());
    });
    // The number is appended in decimal straight after the prefix.
    EXPECT_EQ(numberedKey("TABLE_", 12).str(), "TABLE_12");
    const auto ini = iniSource();
    // The INI file can also be scanned for numbered sections directly, giving the same two.
    EXPECT_EQ(cConfigSection::numberedSections(*ini, "Line_").size(), 2u);
}

TEST(ConfigSection, TheSourceKindIsKnown)
{
    const auto ini = iniSource();
    const auto xml = xmlSource();
    EXPECT_FALSE(cConfigSection(*ini, cWideString(L"Keys")).isNode());
    EXPECT_TRUE(cConfigSection(*xml).isNode());
    int32_t count = 0;
    // The Other section's count is 99, while Keys holds -7.
    EXPECT_TRUE(cConfigSection(*ini, cWideString(L"Other")).get("count", count));
    EXPECT_EQ(count, 99) << "an INI reader sees only its own section";
}

TEST(ConfigSection, AnIniKeyIsFoundByItsWideForm)
{
    const cIniFile ini(
        "keys.ini", 0,
        std::make_unique<cTestByteStream>(utf16Document("[S]\r\nZażółć=1\r\nÿ=2\r\ndup=3\r\ndup=4\r\n")));
    const cConfigSection section(ini, cWideString(L"S"));
    // Keys that are not ASCII, one of them not even UTF-8: its byte widens to U+00FF.
    const std::pair<const char*, int32_t> cases[] = {{"Zażółć", 1}, {"\xC3\xBF", 2}, {"\xFF", 2}, {"dup", 3}};
    // For dup, which appears twice, the first entry answers with 3.
    for (const auto& [key, expected] : cases) {
        int32_t value = 0;
        EXPECT_TRUE(section.get(key, value)) << key;
        EXPECT_EQ(value, expected) << key;
    }
    EXPECT_FALSE(section.has("zażółć")) << "keys compare case-sensitively";
    // A lone \xC3 names no key in the section.
    EXPECT_FALSE(section.has("\xC3"));
}

class ConfigSectionLogTest : public filetest::FileManagerTest {};

TEST_F(ConfigSectionLogTest, ABadValueIsLoggedWithItsFileRecordAndKey)
{
    // The game log is read from the fixture's folder below; the object make returns is held for
    // the whole test.
    const auto files = make();
    cLogManager logs;
    // Opening the game channel lets the reads below write their errors to common/game.log.
    logs.getChannel("game", true);
    const auto ini = iniSource();
    const auto xml = xmlSource();
    int32_t value = 0;
    cConfigSection(*ini, cWideString(L"Keys")).get("badInt", value);
    // A missing key and an empty value are read too, to show they leave no line.
    cConfigSection(*ini, cWideString(L"Keys")).get("missing", value);
    cConfigSection(*ini, cWideString(L"Keys")).get("empty", value);
    bool flag = false;
    cConfigSection(*xml).get("badBool", flag);
    cPoint point;
    // x holds 1, which fails as a point because there is no second coordinate.
    cConfigSection(*xml).numberedRecords("Line_")[0].get("x", point);
    const std::string log = filetest::readBytes(m_folder / "common/game.log");
    // An INI source is named by its file and bracketed section, an XML record by its file and
    // record path, and then the raw text follows.
    EXPECT_NE(log.find("Cannot read key \"badInt\" of keys.ini [Keys]: \"abc\""), std::string::npos) << log;
    EXPECT_NE(log.find("Cannot read key \"badBool\" of keys.xml: \"yes\""), std::string::npos) << log;
    EXPECT_NE(log.find("Cannot read key \"x\" of keys.xml/Line_1: \"1\""), std::string::npos) << log;
    EXPECT_EQ(log.find("missing"), std::string::npos) << "a missing key is no error";
    EXPECT_EQ(log.find("empty"), std::string::npos) << "nor is an empty value";
}

TEST_F(ConfigSectionLogTest, AReplacedValueIsLoggedOnceARunWithWhatIsUsed)
{
    const auto files = make();
    const auto ini = iniSource();
    const auto xml = xmlSource();
    // Each pass makes a new log manager, and only the first opens the channel with true. The file
    // read afterwards holds the lines of both passes.
    for (int run = 0; run < 2; ++run) {
        cLogManager logs;
        logs.getChannel("game", run == 0);
        // Reporting the same key twice within one manager still logs it once.
        for (int again = 0; again < 2; ++again) {
            cConfigSection(*ini, cWideString(L"Keys")).reportReplacedValue("badInt", "0");
            cConfigSection(*xml).numberedRecords("Line_")[0].reportReplacedValue("x", "1,0");
        }
        // The logged text is the value stored in the file, here 99, followed by the value used.
        cConfigSection(*ini, cWideString(L"Other")).reportReplacedValue("count", "59");
    }
    const std::string log = filetest::readBytes(m_folder / "common/game.log");
    const auto said = [&log](const std::string& line) {
        size_t n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    };
    // Once for each run of the game: the second log manager is the second run.
    EXPECT_EQ(said("Out of range: key \"badInt\" of keys.ini [Keys]: \"abc\"; 0 is used"), 2u) << log;
    EXPECT_EQ(said("Out of range: key \"x\" of keys.xml/Line_1: \"1\"; 1,0 is used"), 2u) << log;
    EXPECT_EQ(said("Out of range: key \"count\" of keys.ini [Other]: \"99\"; 59 is used"), 2u) << log;
}

// One helper clamps every ranged value: the bound used, and the line logged.
TEST_F(ConfigSectionLogTest, AClampedValueIsTheNearerBoundAndLogged)
{
    const auto files = make();
    const auto ini = iniSource();
    const cConfigSection keys(*ini, cWideString(L"Other"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // clamped returns the nearer bound when the value is out of range, and NaN takes the lower
    // bound. The log shows the file's 99, not the value passed in, and prints the value used
    // without decimals.
    const struct {
        std::function<std::string()> clamp;
        std::string expected;
        const char* said; // the value used as logged; none when in range
    } cases[] = {
        {[&] { return std::to_string(keys.clamped("count", 99, 1, 59)); }, "59", "59"},
        {[&] { return std::to_string(keys.clamped("count", -5, 0, 59)); }, "0", "0"},
        {[&] { return std::to_string(keys.clamped("count", 4294967295u, 1u, 1000u)); }, "1000", "1000"},
        {[&] { return std::to_string(keys.clamped("count", 30, 1, 59)); }, "30", nullptr},
        {[&] { return std::to_string(keys.clamped("count", 1e30f, 0.0f, 5999.0f)); }, "5999.000000", "5999"},
        {[&] { return std::to_string(keys.clamped("count", nan, 0.0f, 1.0f)); }, "0.000000", "0"},
        {[&] { return std::to_string(keys.clamped("count", 1.0f, 0.0f, 1.0f)); }, "1.000000", nullptr},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh manager opened with true, so the file read next holds only that
        // case's lines. The in-range cases rely on this.
        cLogManager logs;
        logs.getChannel("game", true);
        EXPECT_EQ(c.clamp(), c.expected);
        const std::string log = filetest::readBytes(m_folder / "common/game.log");
        if (c.said) {
            EXPECT_NE(log.find(std::string("Out of range: key \"count\" of keys.ini [Other]: \"99\"; ") + c.said +
                               " is used"),
                      std::string::npos)
                << log;
        } else {
            EXPECT_EQ(log.find("Out of range"), std::string::npos) << log;
        }
    }
}

// The same unreadable key read by every object built from the record is said once a run.
TEST_F(ConfigSectionLogTest, AnUnreadableKeyIsSaidOnceARun)
{
    const auto files = make();
    const auto ini = iniSource();
    cLogManager logs;
    logs.getChannel("game", true);
    // Eight sections built on the same file stand for eight objects reading the same record.
    for (int object = 0; object < 8; ++object) {
        int32_t value = 0;
        cConfigSection(*ini, cWideString(L"Keys")).get("badInt", value);
    }
    const std::string log = filetest::readBytes(m_folder / "common/game.log");
    const std::string line = "Cannot read key \"badInt\" of keys.ini [Keys]: \"abc\"";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    // A second search, starting past the first hit, must find nothing.
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << log;
}

} // namespace
