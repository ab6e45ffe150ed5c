#include "engine/resources/cFilesAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>

namespace {

class cNamed : public cPreparedFile {
public:
    cNamed(std::string name, size_t bytes) : name(std::move(name)), bytes(bytes) {}
    size_t heldBytes() const override { return bytes; }
    std::string name;
    size_t bytes;
};

std::atomic<int> g_prepared{0};

std::unique_ptr<cPreparedFile> prepareSmall(const cNarrowString& name)
{
    ++g_prepared;
    if (name.str() == "bad")
        throw std::string("cannot read");
    return std::make_unique<cNamed>(name.str(), 16);
}

std::unique_ptr<cPreparedFile> prepareLarge(const cNarrowString& name)
{
    ++g_prepared;
    return std::make_unique<cNamed>(name.str(), size_t(3) << 20);
}

// Waits (up to a few seconds) for the worker to have finished this many jobs.
bool finishes(cFilesAhead& ahead, size_t count)
{
    for (int i = 0; i < 2000 && ahead.finished() < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return ahead.finished() >= count;
}

// Each job is taken in the list's order with what its own preparer made; a job without one,
// or whose preparer failed, or that names a file prepared before in any letter case, hands
// over nothing, and the rest go on.
TEST(FilesAheadTest, JobsAreTakenInOrderWithWhatTheirPreparerMade)
{
    g_prepared = 0;
    cFilesAhead ahead({{"a", &prepareSmall},
                       {"b", nullptr},
                       {"bad", &prepareSmall},
                       {"c", &prepareSmall},
                       {"A", &prepareSmall},
                       {"B", &prepareSmall}});
    const char* const expected[] = {"a", nullptr, nullptr, "c", nullptr, "B"};
    for (size_t i = 0; i < std::size(expected); ++i) {
        std::unique_ptr<cPreparedFile> prepared;
        ahead.take(i, prepared);
        if (!expected[i]) {
            EXPECT_EQ(prepared, nullptr) << i;
            continue;
        }
        ASSERT_NE(prepared, nullptr) << i;
        EXPECT_EQ(static_cast<cNamed&>(*prepared).name, expected[i]);
    }
    EXPECT_EQ(ahead.finished(), std::size(expected));
    EXPECT_EQ(g_prepared.load(), 4) << "the second a is not decoded again";
}

// Finished pictures wait for the game's thread up to a bound (8 MiB): the worker goes no
// further until one is taken, and stops when the load ends early (an error), untaken ones freed.
TEST(FilesAheadTest, TheWorkerWaitsOnceEnoughIsHeldAndStopsWhenTheLoadEnds)
{
    g_prepared = 0;
    {
        cFilesAhead ahead({{"a", &prepareLarge},
                           {"b", &prepareLarge},
                           {"c", &prepareLarge},
                           {"d", &prepareLarge},
                           {"e", &prepareLarge}});
        ASSERT_TRUE(finishes(ahead, 3));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(ahead.finished(), 3u) << "9 MiB held: no more until one is taken";
        std::unique_ptr<cPreparedFile> prepared;
        ahead.take(0, prepared);
        EXPECT_TRUE(finishes(ahead, 4));
    }
    EXPECT_LE(g_prepared.load(), 5);
}

} // namespace
