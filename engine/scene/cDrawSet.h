#pragma once
// The shown drawables by ascending depth, then by the order they were made:
// the draw order.
// Held in one array in that order: the pass steps through it every frame, and
// a drawable that moves is taken out and put back at its new depth.
// The draw pass walks the set itself. A change to the set while a pass runs
// (an animation's end callback may hide, move or destroy drawables) first
// copies what the pass has still to visit, and the pass goes on over that
// copy, looking each entry up again, so nothing runs on a drawable that has left.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

class cDrawable;

class cDrawSet {
public:
    // Ordered by depth, ties by the drawable's serial; the pointer only
    // rides along, so an entry of a destroyed drawable can still be looked up.
    struct Entry {
        float depth = 0.0f;
        uint64_t serial = 0;
        cDrawable* drawable = nullptr;

        bool operator<(const Entry& o) const
        {
            if (depth != o.depth)
                return depth < o.depth;
            return serial < o.serial;
        }
    };
    using Set = std::vector<Entry>;

    bool insert(const Entry& entry)
    {
        const auto at = std::lower_bound(m_set.begin(), m_set.end(), entry);
        if (at != m_set.end() && !(entry < *at))
            return false;
        const auto offset = at - m_set.begin();
        beforeChange();
        m_set.insert(m_set.begin() + offset, entry);
        return true;
    }
    std::size_t erase(const Entry& entry)
    {
        const auto at = std::lower_bound(m_set.begin(), m_set.end(), entry);
        if (at == m_set.end() || entry < *at)
            return 0;
        const auto offset = at - m_set.begin();
        beforeChange();
        m_set.erase(m_set.begin() + offset);
        return 1;
    }
    std::size_t count(const Entry& entry) const
    {
        return std::binary_search(m_set.begin(), m_set.end(), entry) ? 1 : 0;
    }
    bool empty() const { return m_set.empty(); }
    std::size_t size() const { return m_set.size(); }
    Set::const_iterator begin() const { return m_set.begin(); }
    Set::const_iterator end() const { return m_set.end(); }

    // Calls visit(drawable) for each entry in order, as described above.
    template <class Visit>
    void walk(Visit&& visit);

private:
    struct cWalk {
        Set::const_iterator next;
        std::vector<Entry> rest;
        bool copied = false;
        cWalk* outer = nullptr;
    };
    void beforeChange()
    {
        for (cWalk* walk = m_walks; walk; walk = walk->outer)
            if (!walk->copied) {
                walk->rest.assign(walk->next, m_set.cend());
                walk->copied = true;
            }
    }

    Set m_set;
    cWalk* m_walks = nullptr;
};

template <class Visit>
void cDrawSet::walk(Visit&& visit)
{
    cWalk walk;
    walk.outer = m_walks;
    m_walks = &walk;
    struct cUnlink {
        cDrawSet& set;
        cWalk& walk;
        ~cUnlink() { set.m_walks = walk.outer; }
    } unlink{*this, walk};

    Set::const_iterator at = m_set.cbegin();
    while (at != m_set.cend()) {
        walk.next = std::next(at);
        visit(at->drawable);
        if (walk.copied)
            break;
        at = walk.next;
    }
    if (!walk.copied)
        return;
    for (const Entry& entry : walk.rest)
        if (count(entry))
            visit(entry.drawable);
}
