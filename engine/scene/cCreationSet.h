#pragma once
// Objects kept in the order they were made: keyed by the serial number each
// one takes at construction, never by address, so that the same game runs in
// the same order in every process. A serial is never reused, so a walk may
// ask whether an object it saw earlier is still listed even after that object
// was destroyed; insert, erase and contains read the object itself and take
// only live ones (a null one is never listed).
//
// Held in one array sorted by serial: the widget tree is walked every frame,
// and stepping through an array costs a fraction of stepping through tree
// nodes. An iterator is a place in the array; it reads nothing freed when the
// set changes under it, and once past the last object it is the end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

template <class T>
class cCreationSet {
    struct cEntry {
        uint64_t serial;
        T* object;
    };

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        const_iterator() = default;
        const_iterator(const cCreationSet* set, std::size_t at) : m_set(set), m_at(at) {}
        T* operator*() const { return m_set->m_entries[m_at].object; }
        uint64_t serial() const { return m_set->m_entries[m_at].serial; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const const_iterator& other) const
        {
            const bool past = !m_set || m_at >= m_set->m_entries.size();
            const bool otherPast = !other.m_set || other.m_at >= other.m_set->m_entries.size();
            return past || otherPast ? past == otherPast : m_at == other.m_at;
        }

    private:
        const cCreationSet* m_set = nullptr;
        std::size_t m_at = 0;
    };

    bool insert(T* object)
    {
        if (!object)
            return false;
        const uint64_t serial = object->getSerial();
        const auto at = lowerBound(serial);
        if (at != m_entries.end() && at->serial == serial)
            return false;
        m_entries.insert(at, cEntry{serial, object});
        ++m_changes;
        return true;
    }
    template <class It>
    void insert(It first, It last)
    {
        for (; first != last; ++first)
            insert(*first);
    }
    std::size_t erase(const T* object)
    {
        if (!object)
            return 0;
        const uint64_t serial = object->getSerial();
        const auto at = lowerBound(serial);
        if (at == m_entries.end() || at->serial != serial)
            return 0;
        m_entries.erase(at);
        ++m_changes;
        return 1;
    }
    bool contains(const T* object) const { return object && containsSerial(object->getSerial()); }
    std::size_t count(const T* object) const { return contains(object) ? 1 : 0; }
    bool containsSerial(uint64_t serial) const
    {
        const auto at = lowerBound(serial);
        return at != m_entries.end() && at->serial == serial;
    }
    // The first object made after the one with this serial.
    const_iterator after(uint64_t serial) const
    {
        const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), serial,
                                         [](uint64_t s, const cEntry& e) { return s < e.serial; });
        return const_iterator(this, std::size_t(at - m_entries.begin()));
    }
    // Takes out and answers the oldest object; null when empty.
    T* takeFirst()
    {
        if (m_entries.empty())
            return nullptr;
        T* first = m_entries.front().object;
        m_entries.erase(m_entries.begin());
        ++m_changes;
        return first;
    }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_entries.size()); }
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    void clear()
    {
        m_changes += m_entries.size();
        m_entries.clear();
    }
    // Counts every insertion and removal: while it stands still, every iterator keeps its place.
    uint64_t changes() const { return m_changes; }

private:
    typename std::vector<cEntry>::const_iterator lowerBound(uint64_t serial) const
    {
        return std::lower_bound(m_entries.begin(), m_entries.end(), serial,
                                [](const cEntry& e, uint64_t s) { return e.serial < s; });
    }

    std::vector<cEntry> m_entries;
    uint64_t m_changes = 0;
};
