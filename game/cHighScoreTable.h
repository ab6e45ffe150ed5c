#pragma once
// At most five entries, highest score first, no two with the same score;
// names play no part in the order, so one player may stand in it twice.
#include "game/cHighScoreEntry.h"

#include <vector>

class cHighScoreTable {
public:
    static constexpr size_t maxEntries = 5;

    // Replaces an entry of the same score, then drops the lowest past five.
    void submit(const cHighScoreEntry& entry);
    // The loading rule: an entry whose score is already present is skipped.
    void insertLoaded(const cHighScoreEntry& entry);
    // Row i, best first; past the end "Empty" with 0.
    cHighScoreEntry row(int i) const;
    size_t size() const { return m_entries.size(); }

private:
    void insertInOrder(const cHighScoreEntry& entry);

    std::vector<cHighScoreEntry> m_entries;
};
