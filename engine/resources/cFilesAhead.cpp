#include "engine/resources/cFilesAhead.h"

#include "engine/base/textHelpers.h"
#include "platform/memory/heap.h"
#include "platform/threads/processors.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_set>
#include <utility>

namespace {
// The decoding is most of a load's work and the game's thread has its own: a third worker
// would only take processor time from it.
constexpr size_t mostWorkers = 2;
} // namespace

cFilesAhead::cFilesAhead(std::vector<cJob> jobs, bool heapBackFirst, size_t workers)
    : m_jobs(std::move(jobs)),
      m_prepared(m_jobs.size()),
      m_heldBytes(m_jobs.size()),
      m_done(m_jobs.size()),
      m_heapBackFirst(heapBackFirst)
{
    // A load may name a file twice (a folder's list and a world's own, in another letter case):
    // the manager finds the second loaded already, so it is decoded once.
    std::unordered_set<std::string> named;
    named.reserve(m_jobs.size());
    for (cJob& job : m_jobs)
        if (job.prepare && !named.insert(toLowerAscii(job.name).str()).second)
            job.prepare = nullptr;
    if (workers == 0)
        workers = std::min<size_t>(platform::processorsToRunOn(), mostWorkers);
    m_workers.reserve(workers);
    for (size_t worker = 0; worker < workers; ++worker) {
        try {
            m_workers.emplace_back([this, worker] { work(worker == 0); });
        } catch (...) {
            // The workers started do every job, if slower.
            if (m_workers.empty())
                throw;
            break;
        }
    }
}

cFilesAhead::~cFilesAhead()
{
    {
        const std::lock_guard lock(m_guard);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void cFilesAhead::work(bool first)
{
    // Only this worker clears the flag, and the others start no file until it has.
    if (first && m_heapBackFirst) {
        platform::giveFreeHeapBack();
        {
            const std::lock_guard lock(m_guard);
            m_heapBackFirst = false;
        }
        m_changed.notify_all();
    }
    for (;;) {
        size_t index = 0;
        {
            std::unique_lock lock(m_guard);
            // A job in progress will hold about what a prepared file has so far: counted, two
            // workers hold no more at their peak than one did.
            m_changed.wait(lock, [&] {
                const size_t working = m_preparedCount ? m_working * (m_preparedBytes / m_preparedCount) : 0;
                return m_stopping || m_next == m_jobs.size() || (!m_heapBackFirst && m_held + working < heldLimit);
            });
            if (m_stopping || m_next == m_jobs.size())
                return;
            index = m_next++;
            ++m_working;
        }
        const cJob& job = m_jobs[index];
        std::unique_ptr<cPreparedFile> prepared;
        if (job.prepare) {
            try {
                prepared = job.prepare(job.name);
            } catch (...) {
                // The game's thread loads the file itself and says what is wrong with it.
                prepared.reset();
            }
        }
        {
            const std::lock_guard lock(m_guard);
            --m_working;
            m_heldBytes[index] = prepared ? prepared->heldBytes() : 0;
            m_held += m_heldBytes[index];
            if (prepared) {
                m_preparedBytes += m_heldBytes[index];
                ++m_preparedCount;
            }
            m_prepared[index] = std::move(prepared);
            m_done[index] = 1;
            ++m_finished;
        }
        m_changed.notify_all();
    }
}

void cFilesAhead::take(size_t index, std::unique_ptr<cPreparedFile>& prepared)
{
    while (!take(index, prepared, 1000)) {}
}

bool cFilesAhead::take(size_t index, std::unique_ptr<cPreparedFile>& prepared, uint32_t waitMs)
{
    // No such job: nothing to wait for.
    if (index >= m_jobs.size()) {
        prepared.reset();
        return true;
    }
    std::unique_lock lock(m_guard);
    if (!m_changed.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return m_done[index] != 0; }))
        return false;
    prepared = std::move(m_prepared[index]);
    m_held -= std::exchange(m_heldBytes[index], 0);
    lock.unlock();
    m_changed.notify_all();
    return true;
}

size_t cFilesAhead::finished()
{
    const std::lock_guard lock(m_guard);
    return m_finished;
}
