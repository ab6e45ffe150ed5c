#pragma once
// Objects kept in the order they were made: keyed by the serial number each
// one takes at construction, never by address, so that the same game runs in
// the same order in every process. A serial is never reused, so a walk may
// ask whether an object it saw earlier is still listed even after that object
// was destroyed; insert, erase and contains read the object itself and take
// only live ones (a null one is never listed).
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>

template <class T>
class cCreationSet {
    using Map = std::map<uint64_t, T*>;

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        const_iterator() = default;
        explicit const_iterator(typename Map::const_iterator at) : m_at(at) {}
        T* operator*() const { return m_at->second; }
        uint64_t serial() const { return m_at->first; }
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
        bool operator==(const const_iterator&) const = default;

    private:
        typename Map::const_iterator m_at;
    };

    bool insert(T* object) { return object && m_map.emplace(object->getSerial(), object).second; }
    template <class It>
    void insert(It first, It last)
    {
        for (; first != last; ++first)
            insert(*first);
    }
    std::size_t erase(const T* object)
    {
        const std::size_t erased = object ? m_map.erase(object->getSerial()) : 0;
        m_erasures += erased;
        return erased;
    }
    bool contains(const T* object) const { return object && containsSerial(object->getSerial()); }
    std::size_t count(const T* object) const { return contains(object) ? 1 : 0; }
    bool containsSerial(uint64_t serial) const { return m_map.count(serial) != 0; }
    // The first object made after the one with this serial.
    const_iterator after(uint64_t serial) const { return const_iterator(m_map.upper_bound(serial)); }
    // Takes out and answers the oldest object; null when empty.
    T* takeFirst()
    {
        if (m_map.empty())
            return nullptr;
        T* first = m_map.begin()->second;
        m_map.erase(m_map.begin());
        ++m_erasures;
        return first;
    }

    const_iterator begin() const { return const_iterator(m_map.cbegin()); }
    const_iterator end() const { return const_iterator(m_map.cend()); }
    bool empty() const { return m_map.empty(); }
    std::size_t size() const { return m_map.size(); }
    void clear()
    {
        m_erasures += m_map.size();
        m_map.clear();
    }
    // Counts the objects ever taken out: while it stands still, every iterator stays valid.
    uint64_t erasures() const { return m_erasures; }

private:
    Map m_map;
    uint64_t m_erasures = 0;
};
