#include "engine/resources/cFilesAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>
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

// Three large files hold more than the bound, two less.
constexpr size_t largeBytes = cFilesAhead::heldLimit / 8 * 3;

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
    return std::make_unique<cNamed>(name.str(), largeBytes);
}

// A preparer that holds its worker until the test opens the gate: a slow file.
struct cGate {
    std::mutex guard;
    std::condition_variable changed;
    bool open = false;
    int entered = 0;

    void reset()
    {
        const std::lock_guard lock(guard);
        open = false;
        entered = 0;
    }
    void openUp()
    {
        {
            const std::lock_guard lock(guard);
            open = true;
        }
        changed.notify_all();
    }
    // Waits (up to a few seconds) for this many workers to be held.
    bool holds(int count)
    {
        std::unique_lock lock(guard);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return entered >= count; });
    }
} g_gate;

std::unique_ptr<cPreparedFile> prepareGated(const cNarrowString& name)
{
    ++g_prepared;
    {
        std::unique_lock lock(g_gate.guard);
        ++g_gate.entered;
        g_gate.changed.notify_all();
        g_gate.changed.wait(lock, [] { return g_gate.open; });
    }
    return std::make_unique<cNamed>(name.str(), largeBytes);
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
    for (size_t workers : {1, 2}) {
        SCOPED_TRACE(workers);
        g_prepared = 0;
        cFilesAhead ahead({{"a", &prepareSmall},
                           {"b", nullptr},
                           {"bad", &prepareSmall},
                           {"c", &prepareSmall},
                           {"A", &prepareSmall},
                           {"B", &prepareSmall}},
                          false, workers);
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
}

// Finished pictures wait for the game's thread up to a bound: the worker goes no
// further until one is taken, and stops when the load ends early (an error), untaken ones freed.
TEST(FilesAheadTest, TheWorkerWaitsOnceEnoughIsHeldAndStopsWhenTheLoadEnds)
{
    for (size_t workers : {1, 2}) {
        SCOPED_TRACE(workers);
        g_prepared = 0;
        {
            cFilesAhead ahead({{"a", &prepareLarge},
                               {"b", &prepareLarge},
                               {"c", &prepareLarge},
                               {"d", &prepareLarge},
                               {"e", &prepareLarge}},
                              false, workers);
            ASSERT_TRUE(finishes(ahead, 3));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_EQ(ahead.finished(), 3u) << "three held: no more until one is taken";
            std::unique_ptr<cPreparedFile> prepared;
            ahead.take(0, prepared);
            EXPECT_TRUE(finishes(ahead, 4));
        }
        EXPECT_LE(g_prepared.load(), 5);
    }
}

// With two workers a slow file holds one while the other goes on: the later files finish first,
// yet each is taken in the list's order with its own picture, and the one in progress counts
// against the bound (it will hold as much as those before it), so two hold no more than one.
TEST(FilesAheadTest, ASlowFileIsTakenInOrderAndCountsAgainstTheBound)
{
    g_prepared = 0;
    g_gate.reset();
    cFilesAhead ahead({{"slow", &prepareGated},
                       {"b", &prepareLarge},
                       {"c", &prepareLarge},
                       {"d", &prepareLarge},
                       {"e", &prepareLarge}},
                      false, 2);
    // A failed check still lets the slow file finish, so the end is not left waiting for it.
    struct cOpensAtEnd {
        ~cOpensAtEnd() { g_gate.openUp(); }
    } opensAtEnd;
    ASSERT_TRUE(g_gate.holds(1));
    ASSERT_TRUE(finishes(ahead, 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ahead.finished(), 2u) << "two held and one in progress: no more";
    std::unique_ptr<cPreparedFile> prepared;
    EXPECT_FALSE(ahead.take(0, prepared, 0)) << "the slow first file is not finished";
    EXPECT_EQ(prepared, nullptr);
    g_gate.openUp();
    const char* const expected[] = {"slow", "b", "c", "d", "e"};
    for (size_t i = 0; i < std::size(expected); ++i) {
        ahead.take(i, prepared);
        ASSERT_NE(prepared, nullptr) << i;
        EXPECT_EQ(static_cast<cNamed&>(*prepared).name, expected[i]);
    }
    EXPECT_EQ(ahead.finished(), std::size(expected));
}

// The load ends while both workers are in the middle of a file: the end waits for both to
// finish it (a worker left running would touch freed memory, which the sanitizers name), and
// the files they made and nobody took are freed.
TEST(FilesAheadTest, StoppingWaitsForBothWorkersMidFile)
{
    g_prepared = 0;
    g_gate.reset();
    std::thread opener;
    {
        cFilesAhead ahead({{"a", &prepareGated}, {"b", &prepareGated}, {"c", &prepareGated}, {"d", &prepareGated}},
                          false, 2);
        EXPECT_TRUE(g_gate.holds(2));
        opener = std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            g_gate.openUp();
        });
    }
    opener.join();
}

} // namespace
