#include "engine/redraw/cSequenceMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each sequence as letters; what was kept of each, as the letters kept.
struct cKept {
    std::string before, after;
    bool operator==(const cKept&) const = default;
};

std::vector<uint64_t> keys(const std::string& letters)
{
    return {letters.begin(), letters.end()};
}

cKept kept(cSequenceMatch& match, const std::string& before, const std::string& after)
{
    const std::vector<uint64_t> a = keys(before), b = keys(after);
    EXPECT_TRUE(match.match(a, b, [](size_t, size_t) { return true; }));
    cKept out;
    for (size_t i = 0; i < before.size(); ++i)
        if (match.keptBefore(i))
            out.before += before[i];
    for (size_t i = 0; i < after.size(); ++i)
        if (match.keptAfter(i))
            out.after += after[i];
    return out;
}

TEST(SequenceMatchTest, KeepsTheMostItemsInTheirOrder)
{
    const struct {
        const char* name;
        std::string before, after;
        // Any of these answers keeps the most.
        std::vector<std::string> kept;
    } cases[] = {
        {"the same", "abcdef", "abcdef", {"abcdef"}},
        {"one come between", "abcdef", "abcXdef", {"abcdef"}},
        {"one gone", "abcdef", "abdef", {"abdef"}},
        {"one changed", "abcdef", "abXdef", {"abdef"}},
        // Of two that swapped places one is kept; the other was drawn at another time.
        {"two swapped", "abcdef", "abdcef", {"abcef", "abdef"}},
        {"first and last changed", "abcdef", "XbcdeY", {"bcde"}},
        {"all new", "abc", "XYZ", {""}},
        {"from nothing", "", "abc", {""}},
        {"to nothing", "abc", "", {""}},
        {"both empty", "", "", {""}},
        {"repeats", "aaab", "aab", {"aab"}},
    };
    cSequenceMatch match(64);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cKept got = kept(match, c.before, c.after);
        // The same letters kept of both, so the same items in the same order.
        EXPECT_EQ(got.before, got.after);
        EXPECT_NE(std::find(c.kept.begin(), c.kept.end(), got.before), c.kept.end()) << got.before;
    }
}

TEST(SequenceMatchTest, ItemsOfEqualKeysAreKeptOnlyWhenTheyAreTheSame)
{
    // Every key alike, but only items at even places of both the same.
    const std::vector<uint64_t> a(6, 7), b(6, 7);
    cSequenceMatch match(64);
    ASSERT_TRUE(match.match(a, b, [](size_t i, size_t j) { return i == j && i % 2 == 0; }));
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(match.keptBefore(i), i % 2 == 0) << i;
        EXPECT_EQ(match.keptAfter(i), i % 2 == 0) << i;
    }
}

TEST(SequenceMatchTest, PastTheMostChangesItGivesUp)
{
    cSequenceMatch match(3);
    const auto same = [](size_t, size_t) { return true; };
    EXPECT_FALSE(match.match(keys("abcdef"), keys("abXYZf"), same));
    EXPECT_TRUE(match.match(keys("abcdef"), keys("abXdef"), same));
    EXPECT_TRUE(match.match(keys("ab"), keys("abXYZ"), same));
    EXPECT_FALSE(match.match(keys("ab"), keys("abWXYZ"), same));
}

} // namespace
