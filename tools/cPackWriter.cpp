/*
 * Builds a pack in memory and stores it in a file. The constructor seeds the generator and draws
 * the name key first. Each successful add then draws one content key, so the keys depend on the
 * seed and on the order of successful adds. bytes lays out the header, the name table, one record
 * per entry and the contents, and write stores that result.
 */
#include "tools/cPackWriter.h"

#include <fstream>

namespace {

// Little-endian: 0x01020304 is appended as 04 03 02 01.
void putLe32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

// Only ASCII capitals change, and every other byte is kept.
std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

constexpr uint32_t scrambledBytes = 20;

} // namespace

cPackWriter::cPackWriter(uint32_t seed) : m_state(seed)
{
    // Because the name key is drawn here, the entries' keys come from the second draw onwards.
    m_nameKey = next();
}

// SplitMix64: a small generator whose sequence is fixed by the seed alone.
uint32_t cPackWriter::next()
{
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

bool cPackWriter::add(const std::string& name, const std::string& contents)
{
    const std::string key = lower(name);
    // The 255-byte limit lets the name's length fit the single length byte that bytes writes.
    if (key.empty() || key.size() > 255 || contents.size() > UINT32_MAX)
        return false;
    // Keys are compared after lowering, so "A.png" is refused once "a.png" is in.
    for (const Entry& entry : m_entries)
        if (entry.name == key)
            return false;
    m_entries.push_back({key, contents, next()});
    return true;
}

std::string cPackWriter::bytes() const
{
    std::string out;
    putLe32(out, 0x00005251);
    putLe32(out, static_cast<uint32_t>(m_entries.size()));
    putLe32(out, m_nameKey);
    putLe32(out, 0);

    uint64_t tables = out.size();
    // Each entry takes one length byte, its name and a 16-byte record, so one entry "ab.png" puts
    // its contents at 16+1+6+16 = 39.
    for (const Entry& entry : m_entries)
        tables += 1 + entry.name.size() + 16;

    for (const Entry& entry : m_entries) {
        out.push_back(static_cast<char>(entry.name.size()));
        const size_t start = out.size();
        out += entry.name;
        // Only whole 4-byte groups are XORed with the name key's bytes, low byte first. For
        // "ab.png", bytes 0 to 3 change and bytes 4 and 5 stay plain.
        for (size_t i = 0; i + 4 <= entry.name.size(); i += 4)
            for (size_t k = 0; k < 4; ++k)
                out[start + i + k] =
                    static_cast<char>(static_cast<uint8_t>(out[start + i + k]) ^ (m_nameKey >> (8 * k)));
    }
    uint64_t offset = tables;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        putLe32(out, static_cast<uint32_t>(i));
        putLe32(out, static_cast<uint32_t>(offset));
        putLe32(out, static_cast<uint32_t>(m_entries[i].contents.size()));
        putLe32(out, m_entries[i].key);
        offset += m_entries[i].contents.size();
    }
    for (const Entry& entry : m_entries) {
        std::string contents = entry.contents;
        // Only the low byte of the entry key is used, and contents shorter than 20 bytes are XORed
        // entirely.
        for (size_t i = 0; i < contents.size() && i < scrambledBytes; ++i)
            contents[i] = static_cast<char>(static_cast<uint8_t>(contents[i]) ^ (entry.key & 0xFF));
        out += contents;
    }
    return out;
}

bool cPackWriter::write(const std::string& path) const
{
    const std::string data = bytes();
    // Refusing totals above 32 bits means no offset or size in the records was cut short by its
    // cast.
    if (data.size() > UINT32_MAX)
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
    file.close();
    // close flushes the file, and fail then reports a failure to open or to write.
    return !file.fail();
}
