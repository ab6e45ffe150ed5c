#pragma once
// An INI file read once from UTF-16LE text with a byte-order mark. Any other
// file reads as empty; lookups walk the entries in file order.
#include "engine/core/cIniReader.h"
#include "engine/core/cResource.h"
#include "engine/core/cStream.h"

#include <memory>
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

    // In file order, for writers of the same format.
    const std::vector<cIniEntry>& entries() const { return m_entries; }

private:
    void load(std::unique_ptr<cStream> stream);

    std::vector<cIniEntry> m_entries;
};
