#pragma once
// An INI file read once from UTF-16LE text with a byte-order mark, its lines
// ended by CR LF, LF or CR. Any other file reads as empty. An index built once read finds each section's keys, so
// a level that reads thousands of keys scans no entries.
#include "engine/config/cIniReader.h"
#include "engine/files/cStream.h"
#include "engine/resources/cResource.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct cIniEntry {
    cWideString section;
    cWideString key;
    cWideString value;
};

class cIniFile : public cIniReader, public cResource {
public:
    // Reads the named file through the file manager.
    cIniFile(const cNarrowString& name, int32_t group);
    // Reads an open stream, closed once read; a null stream leaves the file empty.
    cIniFile(const cNarrowString& name, int32_t group, std::unique_ptr<cStream> stream);

    int32_t getKind() const override { return resourceIni; }

    void value(cWideString& out, const wchar_t* section, const wchar_t* key) const override;
    void value(cWideString& out, const cWideString& section, const cWideString& key) const override;
    void setValue(const wchar_t* section, const wchar_t* key, const wchar_t* value) override;
    void setValue(const cWideString& section, const cWideString& key, const cWideString& value) override;
    bool hasSection(const wchar_t* section) const override;
    bool hasSection(const cWideString& section) const override;

    // Appends an entry after the last one of its section (a new section goes
    // last), so a writer keeps the section together.
    void addValue(const cWideString& section, const cWideString& key, const cWideString& value);
    bool hasKey(const cWideString& section, const cWideString& key) const override;
    const cWideString* find(const cWideString& section, const cNarrowString& key) const override;

    // False when the text could not be read to its end: an odd byte, a
    // section line or an entry cut short or without its equals sign. A file
    // in another encoding reads as empty, not as broken.
    bool isWhole() const { return m_whole; }

    // In file order, for writers of the same format.
    const std::vector<cIniEntry>& entries() const { return m_entries; }

private:
    // Hashes and compares wide names with ASCII narrow ones unit by unit, so
    // a loader's key is found without being widened first.
    struct cNameHash {
        using is_transparent = void;
        size_t operator()(std::wstring_view name) const;
        size_t operator()(std::string_view asciiName) const;
    };
    struct cNameEqual {
        using is_transparent = void;
        bool operator()(std::wstring_view a, std::wstring_view b) const { return a == b; }
        bool operator()(std::string_view ascii, std::wstring_view wide) const;
        bool operator()(std::wstring_view wide, std::string_view ascii) const { return (*this)(ascii, wide); }
    };
    template <class Value>
    using cNameMap = std::unordered_map<std::wstring, Value, cNameHash, cNameEqual>;
    // Each key's first entry, by section.
    using cIndex = cNameMap<cNameMap<size_t>>;

    void load(std::unique_ptr<cStream> stream);
    void buildIndex();
    const cIniEntry* firstEntry(const cWideString& section, const cWideString& key) const;

    std::vector<cIniEntry> m_entries;
    cIndex m_index;
    bool m_whole = true;
};
