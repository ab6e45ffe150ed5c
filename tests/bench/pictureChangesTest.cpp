#include "bench/cPictureChanges.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    const char* what;
    std::vector<double> changes;
    double longestMs, longestFromMs, lastMs;
    std::vector<double> over40From;
};

// A load as the watcher records it: the first still runs from the action, not
// from the first change; a tie keeps the first; exactly 40 ms is not over it.
TEST(PictureChanges, StillsRunFromTheActionAndTheLongestIsTheFirstOfItsLength)
{
    const Case cases[] = {
        {"nothing changed", {}, 0, 0, 0, {}},
        {"the first still is the action's", {300, 310, 320}, 300, 0, 320, {0}},
        {"a stall mid-way", {16, 32, 332, 348, 448}, 300, 32, 448, {32, 348}},
        {"ties and the 40 ms edge", {40, 80, 121, 162}, 41, 80, 162, {80, 121}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cPictureChanges changes;
        for (double at : c.changes)
            changes.add(at);
        EXPECT_EQ(changes.stills().size(), c.changes.size());
        EXPECT_DOUBLE_EQ(changes.longest().lengthMs, c.longestMs);
        EXPECT_DOUBLE_EQ(changes.longest().fromMs, c.longestFromMs);
        EXPECT_DOUBLE_EQ(changes.lastMs(), c.lastMs);
        std::vector<double> from;
        for (const cPictureChanges::Still& still : changes.stillsOver(40.0))
            from.push_back(still.fromMs);
        EXPECT_EQ(from, c.over40From);
    }
}

} // namespace
