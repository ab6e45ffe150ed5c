#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Lines two sequences up as a text comparison does: the most items equal in both and in the
// same order are kept, and the rest were dropped from the first or added in the second. A
// frame whose sprites were reordered or had one come between others keeps all the rest.
class cSequenceMatch {
public:
    // Past this many items dropped and added together, matching costs more than it can save.
    explicit cSequenceMatch(uint32_t maxChanges) : m_maxChanges(maxChanges) {}

    // Marks which items of each are kept; false (nothing marked) past the most changes. Items
    // are alike by their keys, and the same when `same(i, j)` says so too (keys may collide).
    template <class Same>
    bool match(std::span<const uint64_t> before, std::span<const uint64_t> after, const Same& same)
    {
        return search(
            before, after, [](const void* s, size_t i, size_t j) { return (*static_cast<const Same*>(s))(i, j); },
            &same);
    }
    // After a match: whether item i of each was kept.
    bool keptBefore(size_t i) const { return m_keptBefore[i] != 0; }
    bool keptAfter(size_t i) const { return m_keptAfter[i] != 0; }

private:
    using cAsk = bool (*)(const void* same, size_t i, size_t j);
    bool search(std::span<const uint64_t> before, std::span<const uint64_t> after, cAsk ask, const void* same);
    void markKept(std::span<const uint64_t> before, std::span<const uint64_t> after, int32_t changes);

    uint32_t m_maxChanges;
    // For each number of changes d, the furthest item of `before` reached on each diagonal
    // k = x - y from -d-1 to d+1, as the search found them.
    std::vector<int32_t> m_trace;
    std::vector<int32_t> m_furthest;
    std::vector<uint8_t> m_keptBefore;
    std::vector<uint8_t> m_keptAfter;
};
