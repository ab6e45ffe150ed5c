#pragma once
// Writes pack files in the engine's "qrf" format: a 16-byte header, the
// scrambled name table, one 16-byte record per entry, then the contents with
// their first 20 bytes XORed with the entry's content key.
#include <cstdint>
#include <string>
#include <vector>

class cPackWriter {
public:
    // The name key and the content keys come from the seed, so one seed and
    // one set of entries always give the same bytes.
    explicit cPackWriter(uint32_t seed);

    // Names are stored lower-case; false (nothing added) for an empty name,
    // one longer than 255 bytes, or one already added in any letter case.
    bool add(const std::string& name, const std::string& contents);
    // Writes the whole pack; false when the file cannot be written.
    bool write(const std::string& path) const;
    // The pack's bytes, as write would store them.
    std::string bytes() const;

private:
    struct Entry {
        std::string name;
        std::string contents;
        uint32_t key = 0;
    };

    uint32_t next();

    uint64_t m_state;
    uint32_t m_nameKey;
    std::vector<Entry> m_entries;
};
