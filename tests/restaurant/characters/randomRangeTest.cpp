/*
 * Checks randomRange against the seeded cRandom generator. Draws stay within both inclusive
 * bounds, and reversed bounds return min while still consuming one draw. The full int32 range adds
 * the raw draw to INT_MIN without overflowing.
 */
#include "restaurant/characters/randomRange.h"
#include "engine/base/cRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

TEST(RandomRange, CoversBothBoundsAndNothingElse)
{
    cRandom::srand(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 500; ++i)
        seen.insert(randomRange(2, 5));
    EXPECT_EQ(seen, std::set<int32_t>({2, 3, 4, 5}));
    EXPECT_EQ(randomRange(3, 3), 3);
}

TEST(RandomRange, BoundsTheWrongWayRoundGiveTheLowerOneAndDrawAnyway)
{
    struct Case {
        int32_t min, max, expected;
    } cases[] = {
        {1, 0, 1}, // count_cycles 0: still one cycle
        {3, 2, 3}, // a pause whose bounds were cut the wrong way round
        {9, -4, 9},
    };
    for (const Case& c : cases) {
        cRandom::srand(5);
        EXPECT_EQ(randomRange(c.min, c.max), c.expected);
        // The draw after the call must equal the second draw from a fresh seed, which proves
        // exactly one number was consumed.
        const int next = cRandom::rand();
        cRandom::srand(5);
        cRandom::rand();
        EXPECT_EQ(cRandom::rand(), next) << "one number is used either way";
    }
}

TEST(RandomRange, TheWidestRangeDoesNotOverflow)
{
    cRandom::srand(3);
    const int32_t value = randomRange(INT_MIN, INT_MAX);
    cRandom::srand(3);
    EXPECT_EQ(value, INT_MIN + cRandom::rand());
}

} // namespace
