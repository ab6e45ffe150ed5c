/*
 * Helpers shared by the file tests: a temporary folder that deletes itself, raw byte reads and
 * writes, and makePack. makePack lays out a pack byte by byte, so tests can check the engine's
 * reader against a known layout and damage the pack at chosen offsets.
 */
#pragma once
// Temporary folders, raw file bytes and hand-made packs for the file tests.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/cString.h"

#include <ostream>

// Readable failure messages for lists of names.
inline void PrintTo(const cNarrowString& text, std::ostream* out)
{
    *out << '"' << text.str() << '"';
}

namespace filetest {

class cTempFolder {
public:
    // mkdtemp replaces XXXXXX with a unique name and creates the folder; the trailing slash lets
    // operator/ join a relative path by plain concatenation.
    explicit cTempFolder(const std::filesystem::path& root = std::filesystem::temp_directory_path())
    {
        std::string pattern = (root / "ovenrush-files-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_path = pattern + "/";
    }
    ~cTempFolder()
    {
        std::error_code error;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(m_path, error);
    }
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return m_path + relative; }

private:
    std::string m_path;
};

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    // Parent folders are created first, so callers can write nested paths directly.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void putLe32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

struct PackEntry {
    std::string name; // stored as given (letter case kept)
    std::string contents; // plain
    uint32_t key = 0;
};

// A pack in the engine's format, built field by field.
inline std::string makePack(const std::vector<PackEntry>& entries, uint32_t nameKey, uint32_t magic = 0x00005251)
{
    std::string out;
    putLe32(out, magic);
    putLe32(out, static_cast<uint32_t>(entries.size()));
    putLe32(out, nameKey);
    putLe32(out, 0xDEADBEEF);
    // Contents start after the 16-byte header, each name's length byte and bytes, and one 16-byte
    // record per entry; for a single entry named far that is 16 + 1 + 3 + 16 = 36.
    size_t offset = 16;
    for (const PackEntry& e : entries)
        offset += 1 + e.name.size() + 16;
    for (const PackEntry& e : entries) {
        out.push_back(static_cast<char>(e.name.size()));
        std::string name = e.name;
        // Only whole 4-byte groups of a name are XORed, byte k with byte k of nameKey taken
        // little-endian; the 1 to 3 trailing bytes stay plain.
        for (size_t i = 0; i + 4 <= name.size(); i += 4)
            for (size_t k = 0; k < 4; ++k)
                name[i + k] =
                    static_cast<char>(static_cast<uint8_t>(name[i + k]) ^ static_cast<uint8_t>(nameKey >> (8 * k)));
        out += name;
    }
    for (const PackEntry& e : entries) {
        putLe32(out, 0);
        putLe32(out, static_cast<uint32_t>(offset));
        putLe32(out, static_cast<uint32_t>(e.contents.size()));
        putLe32(out, e.key);
        offset += e.contents.size();
    }
    for (const PackEntry& e : entries) {
        std::string c = e.contents;
        // Only the first 20 bytes of the contents are XORed, each with the low byte of the entry's
        // key.
        for (size_t i = 0; i < c.size() && i < 20; ++i)
            c[i] = static_cast<char>(static_cast<uint8_t>(c[i]) ^ static_cast<uint8_t>(e.key));
        out += c;
    }
    return out;
}

// A stream string: little-endian count, then the bytes.
inline std::string streamString(const std::string& text, uint32_t count)
{
    std::string out;
    putLe32(out, count);
    return out + text;
}

} // namespace filetest
