#pragma once
// A load's files read and decoded on a worker thread, in the load's order and a bounded amount
// ahead of the game's thread, which takes each finished file in that same order: the work that
// grows with the files leaves the game's thread free to show the loading picture.
#include "engine/resources/cPreparedFile.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class cFilesAhead {
public:
    struct cJob {
        cNarrowString name;
        // Null: nothing is made ahead for this file.
        cFilePreparer prepare = nullptr;
    };

    // Starts the worker on the jobs that have a preparer (a name met before, in any letter
    // case, is not prepared again); with heapBackFirst it first gives the
    // heap's free pages back to the system (a pass the game's thread need not wait through).
    explicit cFilesAhead(std::vector<cJob> jobs, bool heapBackFirst = false);
    // Stops the worker and waits for it, whatever the game's thread was doing.
    ~cFilesAhead();
    cFilesAhead(const cFilesAhead&) = delete;
    cFilesAhead& operator=(const cFilesAhead&) = delete;

    // Waits for job `index` (taken in order) and moves its prepared file out: null when it
    // prepares nothing or could not be prepared. Nothing new shows on the screen meanwhile:
    // the worker finishes the files in order.
    void take(size_t index, std::unique_ptr<cPreparedFile>& prepared);
    // The same, waiting waitMs at most: false, and nothing moved, when job `index` is not
    // finished by then (the game's thread draws meanwhile).
    bool take(size_t index, std::unique_ptr<cPreparedFile>& prepared, uint32_t waitMs);
    // Jobs finished by the worker so far, taken or not.
    size_t finished();

private:
    void work();

    std::vector<cJob> m_jobs;
    std::vector<std::unique_ptr<cPreparedFile>> m_prepared;
    std::vector<size_t> m_heldBytes;
    std::mutex m_guard;
    std::condition_variable m_changed;
    size_t m_finished = 0;
    // The bytes held by finished files not taken yet.
    size_t m_held = 0;
    bool m_stopping = false;
    bool m_heapBackFirst = false;
    std::thread m_worker;
};
