#pragma once
// A load's files read and decoded on worker threads (two where the process may run on two
// processors), taken up in the load's order and a bounded amount ahead of the game's thread,
// which takes each finished file in that same order: the work that grows with the files leaves
// the game's thread free to show the loading picture.
#include "engine/resources/cPreparedFile.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class cFilesAhead {
public:
    // Decoded pictures waiting for the game's thread, at most: beyond it the workers wait. Enough
    // ahead keeps the game's thread fed through a wait for a new page's texture (the workers
    // decode meanwhile); 8 MiB raised a level's load up to 8 MiB above its play in memory, the
    // program's highest, and 2 MiB left the game's thread waiting for pictures afterwards.
    static constexpr size_t heldLimit = size_t(4) << 20;

    struct cJob {
        cNarrowString name;
        // Null: nothing is made ahead for this file.
        cFilePreparer prepare = nullptr;
    };

    // Starts the workers on the jobs that have a preparer (a name met before, in any letter
    // case, is not prepared again); with heapBackFirst the heap's free pages first go back to
    // the system, once, before any file (a pass the game's thread need not wait through).
    // workers 0: two when the process may run on two processors or more, else one.
    explicit cFilesAhead(std::vector<cJob> jobs, bool heapBackFirst = false, size_t workers = 0);
    // Stops the workers and waits for them, whatever the game's thread was doing.
    ~cFilesAhead();
    cFilesAhead(const cFilesAhead&) = delete;
    cFilesAhead& operator=(const cFilesAhead&) = delete;

    // Waits for job `index` (taken in order) and moves its prepared file out: null when it
    // prepares nothing or could not be prepared. Nothing new shows on the screen meanwhile.
    void take(size_t index, std::unique_ptr<cPreparedFile>& prepared);
    // The same, waiting waitMs at most: false, and nothing moved, when job `index` is not
    // finished by then (the game's thread draws meanwhile).
    bool take(size_t index, std::unique_ptr<cPreparedFile>& prepared, uint32_t waitMs);
    // Jobs finished by the workers so far, taken or not (not always the first ones: a later
    // file may finish before a slower earlier one).
    size_t finished();

private:
    // The first worker gives the heap back when asked to.
    void work(bool first);

    std::vector<cJob> m_jobs;
    std::vector<std::unique_ptr<cPreparedFile>> m_prepared;
    std::vector<size_t> m_heldBytes;
    std::vector<uint8_t> m_done;
    std::mutex m_guard;
    std::condition_variable m_changed;
    // The next job a worker takes up.
    size_t m_next = 0;
    size_t m_finished = 0;
    // Jobs taken up and not finished yet.
    size_t m_working = 0;
    // The bytes held by finished files not taken yet.
    size_t m_held = 0;
    // Of the files prepared so far, for what a job in progress will hold.
    size_t m_preparedBytes = 0;
    size_t m_preparedCount = 0;
    bool m_stopping = false;
    bool m_heapBackFirst = false;
    std::vector<std::thread> m_workers;
};
