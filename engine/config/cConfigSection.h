#pragma once
// One configuration record read the same way from either source: a section of
// an INI file or a node of a document, whose keys are its child elements. A
// loader lists its keys once against this reader.
//
// Every get leaves its target as it was when the key is missing, and when the
// value cannot be read (the leading numbers of a value read in part are kept,
// as the text-to-value functions do); it is true only when the whole value was
// read. A value that is there, not empty, and cannot be read is logged with
// its file, record and key, once a run.
#include "engine/base/cPoint.h"
#include "engine/base/cString.h"

#include <cstdint>
#include <optional>
#include <vector>

class cIniReader;
class cTextNode;

class cConfigSection {
public:
    cConfigSection(const cIniReader& ini, const cWideString& section);
    // `where` names the node in error lines; a document names itself.
    explicit cConfigSection(const cTextNode& node, const cNarrowString& where = cNarrowString());

    // The few keys whose defaults differ between the two sources ask this.
    bool isNode() const { return m_node != nullptr; }
    bool has(const cNarrowString& key) const;

    bool get(const cNarrowString& key, cWideString& out) const;
    // The whole value made narrow: file, picture and sound names.
    bool get(const cNarrowString& key, cNarrowString& out) const;
    bool get(const cNarrowString& key, int32_t& out) const;
    bool get(const cNarrowString& key, uint32_t& out) const;
    bool get(const cNarrowString& key, float& out) const;
    // 0 or 1.
    bool get(const cNarrowString& key, bool& out) const;
    // Two numbers with one separator character between them.
    bool get(const cNarrowString& key, cPoint& out) const;
    bool get(const cNarrowString& key, float (&out)[4]) const;
    // The first word of the value.
    bool getWord(const cNarrowString& key, cNarrowString& out) const;
    // red,green,blue into 0x00RRGGBB.
    bool getColor(const cNarrowString& key, uint32_t& rgb) const;

    // The value, or an empty text when the key is missing.
    cWideString text(const cNarrowString& key) const;
    cNarrowString name(const cNarrowString& key) const;

    // The points of the keys prefix1, prefix2, ... up to the first one that is
    // missing or not two numbers.
    std::vector<cPoint> points(const cNarrowString& prefix) const;
    // The record of that name beside this one: another section of the same INI
    // file, or a child element of the node.
    std::optional<cConfigSection> record(const cNarrowString& name) const;
    // The records prefix<first>, prefix<first + 1>, ... up to the first missing one.
    std::vector<cConfigSection> numberedRecords(const cNarrowString& prefix, int32_t first = 1) const;

    // Logs, once a run, a value that was read but cannot be used, as one that
    // cannot be read is: with its file, record and key.
    void reportBadValue(const cNarrowString& key, const cWideString& value) const;
    // Logs, once a run for each file, record and key, a value that was read
    // but is out of range, with what is used in its place.
    void reportReplacedValue(const cNarrowString& key, const cNarrowString& used) const;
    // The value kept within low..high: one outside, or not a number, is
    // replaced by the nearer bound (low for not a number) and logged as above
    // (clampReported below, with this record and the key's text).
    int32_t clamped(const cNarrowString& key, int32_t value, int32_t low, int32_t high) const;
    uint32_t clamped(const cNarrowString& key, uint32_t value, uint32_t low, uint32_t high) const;
    float clamped(const cNarrowString& key, float value, float low, float high) const;
    // Each coordinate within its bounds; logged once, with the point used.
    cPoint clamped(const cNarrowString& key, const cPoint& value, const cPoint& low, const cPoint& high) const;

    // The sections of an INI file named prefix<first>, ... up to the first missing one.
    static std::vector<cConfigSection> numberedSections(const cIniReader& ini, const cNarrowString& prefix,
                                                        int32_t first = 1);

private:
    // The file and record, as error lines name them.
    cNarrowString where() const;
    // The raw value, or null when the key is missing; a node's value is copied
    // into `copy`, a file's is not copied.
    const cWideString* find(const cNarrowString& key, cWideString& copy) const;
    // Reads a present value with `read`; logs it when it is not read whole.
    template <class Read>
    bool read(const cNarrowString& key, Read&& read) const;

    const cIniReader* m_ini = nullptr;
    cWideString m_section;
    const cTextNode* m_node = nullptr;
    cNarrowString m_where;
};

// Logs, once a run for each place and key, "Out of range: key \"<key>\" of
// <where>: \"<read>\"; <used> is used".
void reportOutOfRange(const cNarrowString& where, const cNarrowString& key, const cNarrowString& read,
                      const cNarrowString& used);
// The one clamp for values read from files: the value kept within low..high;
// one outside, or not a number, becomes the nearer bound (low for not a
// number), logged with reportOutOfRange; read is the text found, the value
// itself when null.
int32_t clampReported(const cNarrowString& where, const cNarrowString& key, int32_t value, int32_t low, int32_t high,
                      const cNarrowString* read = nullptr);
uint32_t clampReported(const cNarrowString& where, const cNarrowString& key, uint32_t value, uint32_t low,
                       uint32_t high, const cNarrowString* read = nullptr);
float clampReported(const cNarrowString& where, const cNarrowString& key, float value, float low, float high,
                    const cNarrowString* read = nullptr);

// prefix followed by the decimal number: "v" and 3 give "v3".
cNarrowString numberedKey(const cNarrowString& prefix, int32_t number);
