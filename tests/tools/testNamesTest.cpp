// One naming rule for the test sources: a file that holds tests is named
// <thing>Test.cpp, <thing> in lowerCamelCase without the class prefix; a
// helper file of the tests is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

bool holdsTests(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The macro must open a line after optional spaces, so a line that begins with a comment
    // naming it does not count.
    static const std::regex testMacro(R"((^|\n)\s*(TEST|TEST_F|TEST_P|TYPED_TEST)\s*\()");
    return std::regex_search(text.str(), testMacro);
}

TEST(TestNames, EveryTestSourceIsNamedAfterItsThing)
{
    // Starts lower case, goes on in letters and digits, and ends in Test.cpp.
    const std::regex testName(R"([a-z][A-Za-z0-9]*Test\.cpp)");
    // A name like cWidgetTest.cpp passes the pattern above, so the class prefix is caught
    // separately.
    const std::regex classPrefix(R"(c[A-Z].*)");
    const fs::path root = fs::path(OVENRUSH_SOURCE_DIR) / "tests";
    size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp")
            continue;
        // Helper sources under fixtures/ are left out of the rule.
        if (entry.path().lexically_relative(root).generic_string().starts_with("fixtures/"))
            continue;
        ++checked;
        const std::string name = entry.path().filename().string();
        const bool named = std::regex_match(name, testName) && !std::regex_match(name, classPrefix);
        const bool tests = holdsTests(entry.path());
        const std::string shown = entry.path().lexically_relative(root).generic_string();
        // A file holding tests needs the name, and a file without tests must not end in Test.cpp.
        if (tests)
            EXPECT_TRUE(named) << shown << " holds tests: name it <thing>Test.cpp in lowerCamelCase";
        else
            EXPECT_FALSE(name.ends_with("Test.cpp")) << shown << " is named as a test but holds none";
    }
    // Fewer than 51 checked files means the tests folder was not found or not read.
    EXPECT_GT(checked, 50u);
}

} // namespace
