#pragma once
// The read interface of INI files: values by section and key as wide text,
// which the caller converts itself.
#include "engine/base/cString.h"

class cIniReader {
public:
    // The first entry's value, or an empty text; names compare exactly.
    virtual void value(cWideString& out, const wchar_t* section, const wchar_t* key) const = 0;
    virtual void value(cWideString& out, const cWideString& section, const cWideString& key) const = 0;
    // Changes every matching entry in memory; adds nothing.
    virtual void setValue(const wchar_t* section, const wchar_t* key, const wchar_t* value) = 0;
    virtual void setValue(const cWideString& section, const cWideString& key, const cWideString& value) = 0;
    virtual bool hasSection(const wchar_t* section) const = 0;
    virtual bool hasSection(const cWideString& section) const = 0;
    // Tells a missing key from one with an empty value.
    virtual bool hasKey(const cWideString& section, const cWideString& key) const = 0;
    // The first entry's value, or null when the key is missing; the key
    // compares as its wide form.
    virtual const cWideString* find(const cWideString& section, const cNarrowString& key) const = 0;
    virtual ~cIniReader() = default;
};
