/*
 * Keeps the rows sorted best first, with no two sharing a score. Both submit and insertLoaded
 * place rows through insertInOrder. Only submit replaces an equal score and trims the table back
 * to five rows. insertLoaded skips an equal score and never trims.
 */
#include "game/cHighScoreTable.h"

#include <algorithm>

void cHighScoreTable::insertInOrder(const cHighScoreEntry& entry)
{
    // The entry goes before the first strictly lower score: with 90, 70, 50 and a new 60, the
    // search stops at 50, so 60 becomes the third row.
    const auto place = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const cHighScoreEntry& other) { return other.score < entry.score; });
    m_entries.insert(place, entry);
}

void cHighScoreTable::submit(const cHighScoreEntry& entry)
{
    std::erase_if(m_entries, [&](const cHighScoreEntry& other) { return other.score == entry.score; });
    insertInOrder(entry);
    if (m_entries.size() > maxEntries)
        m_entries.pop_back();
}

void cHighScoreTable::insertLoaded(const cHighScoreEntry& entry)
{
    const bool present = std::any_of(m_entries.begin(), m_entries.end(),
                                     [&](const cHighScoreEntry& other) { return other.score == entry.score; });
    if (!present)
        insertInOrder(entry);
}

cHighScoreEntry cHighScoreTable::row(int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= m_entries.size())
        return {};
    return m_entries[static_cast<size_t>(i)];
}
