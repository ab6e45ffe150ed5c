/*
 * Checks cDrawSet's walk, which visits drawables in depth order. A walk visits only what was
 * listed when it began and is still listed when reached, so an erase during the walk takes effect
 * at once while a new entry waits. A nested walk does not disturb the outer walk's place.
 */
#include "engine/scene/cDrawSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Stand-ins for drawables: the set only orders and hands back the pointers.
cDrawable* d(uintptr_t n)
{
    // These pointers are never dereferenced, only ordered and handed back; multiplying by 16 keeps
    // them aligned.
    return reinterpret_cast<cDrawable*>(n * 16);
}
// The entry of d(n) at a depth; its serial is n.
cDrawSet::Entry e(float depth, uintptr_t n)
{
    // An erase must repeat the depth used at insert, as the move case does by erasing e(3.0f, 3)
    // before inserting e(5.0f, 3).
    return {depth, n, d(n)};
}

TEST(DrawSetTest, AWalkVisitsWhatWasListedAtItsStartAndIsStillListed)
{
    const struct {
        const char* name;
        // Runs when the walk reaches the drawable d(2).
        std::function<void(cDrawSet&)> atSecond;
        std::vector<cDrawable*> visited;
    } cases[] = {
        {"no change", [](cDrawSet&) {}, {d(1), d(2), d(3), d(4)}},
        {"a later one leaves", [](cDrawSet& s) { s.erase(e(3.0f, 3)); }, {d(1), d(2), d(4)}},
        {"the visited one leaves", [](cDrawSet& s) { s.erase(e(2.0f, 2)); }, {d(1), d(2), d(3), d(4)}},
        {"a new one is shown ahead", [](cDrawSet& s) { s.insert(e(3.5f, 9)); }, {d(1), d(2), d(3), d(4)}},
        {"a later one moves further on",
         [](cDrawSet& s) {
             s.erase(e(3.0f, 3));
             s.insert(e(5.0f, 3));
         },
         {d(1), d(2), d(4)}},
        {"a later one is hidden and shown again",
         [](cDrawSet& s) {
             s.erase(e(4.0f, 4));
             s.insert(e(4.0f, 4));
         },
         {d(1), d(2), d(3), d(4)}},
        {"all leave",
         [](cDrawSet& s) {
             // Erasing the visited d(2) and everything after it ends the walk there.
             for (uintptr_t n = 1; n <= 4; ++n)
                 s.erase(e(float(n), n));
         },
         {d(1), d(2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cDrawSet set;
        for (uintptr_t n = 1; n <= 4; ++n)
            set.insert(e(float(n), n));
        std::vector<cDrawable*> visited;
        set.walk([&](cDrawable* drawable) {
            visited.push_back(drawable);
            if (drawable == d(2))
                c.atSecond(set);
        });
        EXPECT_EQ(visited, c.visited);
    }
}

TEST(DrawSetTest, ANestedWalkLeavesTheOuterOneItsOwnOrder)
{
    cDrawSet set;
    for (uintptr_t n = 1; n <= 3; ++n)
        set.insert(e(float(n), n));
    std::vector<cDrawable*> outer, inner;
    set.walk([&](cDrawable* drawable) {
        outer.push_back(drawable);
        if (drawable != d(1))
            return;
        // The inner walk erases d(2) before either walk reaches it, so both skip it and go on to
        // d(3).
        set.walk([&](cDrawable* nested) {
            inner.push_back(nested);
            if (nested == d(1))
                set.erase(e(2.0f, 2));
        });
    });
    EXPECT_EQ(inner, (std::vector<cDrawable*>{d(1), d(3)}));
    EXPECT_EQ(outer, (std::vector<cDrawable*>{d(1), d(3)}));
}

} // namespace
