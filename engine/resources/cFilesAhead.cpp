#include "engine/resources/cFilesAhead.h"

#include "engine/base/textHelpers.h"
#include "platform/memory/heap.h"

#include <chrono>
#include <string>
#include <unordered_set>
#include <utility>

namespace {
// Decoded pictures waiting for the game's thread, at most: beyond it the worker waits, so a
// load's peak memory is not every picture at once.
constexpr size_t heldLimit = size_t(8) << 20;
} // namespace

cFilesAhead::cFilesAhead(std::vector<cJob> jobs, bool heapBackFirst)
    : m_jobs(std::move(jobs)),
      m_prepared(m_jobs.size()),
      m_heldBytes(m_jobs.size()),
      m_heapBackFirst(heapBackFirst)
{
    // A load may name a file twice (a folder's list and a world's own, in another letter case):
    // the manager finds the second loaded already, so it is decoded once.
    std::unordered_set<std::string> named;
    named.reserve(m_jobs.size());
    for (cJob& job : m_jobs)
        if (job.prepare && !named.insert(toLowerAscii(job.name).str()).second)
            job.prepare = nullptr;
    m_worker = std::thread([this] { work(); });
}

cFilesAhead::~cFilesAhead()
{
    {
        const std::lock_guard lock(m_guard);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void cFilesAhead::work()
{
    if (m_heapBackFirst)
        platform::giveFreeHeapBack();
    for (size_t index = 0; index < m_jobs.size(); ++index) {
        const cJob& job = m_jobs[index];
        {
            std::unique_lock lock(m_guard);
            m_changed.wait(lock, [&] { return m_stopping || m_held < heldLimit; });
            if (m_stopping)
                return;
        }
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
            m_heldBytes[index] = prepared ? prepared->heldBytes() : 0;
            m_held += m_heldBytes[index];
            m_prepared[index] = std::move(prepared);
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
    std::unique_lock lock(m_guard);
    if (!m_changed.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return m_finished > index; }))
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
