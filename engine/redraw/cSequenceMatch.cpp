#include "engine/redraw/cSequenceMatch.h"

#include <algorithm>

// The greedy search of the fewest changes along diagonals (as line-based text comparisons do):
// O((n + m) d) for d changes.
bool cSequenceMatch::search(std::span<const uint64_t> before, std::span<const uint64_t> after, cAsk ask,
                            const void* same)
{
    const int32_t n = int32_t(before.size()), m = int32_t(after.size());
    const int32_t most = int32_t(std::min<int64_t>(int64_t(n) + m, m_maxChanges));
    m_keptBefore.assign(before.size(), 0);
    m_keptAfter.assign(after.size(), 0);
    m_furthest.assign(size_t(2 * most + 3), 0);
    m_trace.clear();
    const int32_t middle = most + 1;
    int32_t* furthest = m_furthest.data() + middle;
    for (int32_t d = 0; d <= most; ++d) {
        m_trace.insert(m_trace.end(), furthest - d - 1, furthest + d + 2);
        for (int32_t k = -d; k <= d; k += 2) {
            // Down (an item added) or right (one dropped), whichever reached further.
            int32_t x =
                (k == -d || (k != d && furthest[k - 1] < furthest[k + 1])) ? furthest[k + 1] : furthest[k - 1] + 1;
            int32_t y = x - k;
            while (x < n && y < m && before[size_t(x)] == after[size_t(y)] && ask(same, size_t(x), size_t(y))) {
                ++x;
                ++y;
            }
            furthest[k] = x;
            if (x >= n && y >= m) {
                markKept(before, after, d);
                return true;
            }
        }
    }
    return false;
}

void cSequenceMatch::markKept(std::span<const uint64_t> before, std::span<const uint64_t> after, int32_t changes)
{
    int32_t x = int32_t(before.size()), y = int32_t(after.size());
    size_t at = m_trace.size();
    for (int32_t d = changes; d >= 0; --d) {
        // The row saved before the search of d changes: diagonals -d-1 .. d+1.
        at -= size_t(2 * d + 3);
        const int32_t* furthest = m_trace.data() + at + d + 1;
        const int32_t k = x - y;
        const int32_t from = (k == -d || (k != d && furthest[k - 1] < furthest[k + 1])) ? k + 1 : k - 1;
        const int32_t fromX = d == 0 ? 0 : furthest[from], fromY = d == 0 ? 0 : fromX - from;
        while (x > fromX && y > fromY) {
            --x;
            --y;
            m_keptBefore[size_t(x)] = 1;
            m_keptAfter[size_t(y)] = 1;
        }
        x = fromX;
        y = fromY;
    }
}
