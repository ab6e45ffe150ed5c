/*
 * Reads typed values from one configuration record, which is either a named section of an INI
 * reader or a text node. find picks the source; read runs a parsing lambda on the found text and
 * logs an unreadable, non-empty value once. The clamped overloads and clampReported hold values to
 * a range and log each replacement. record, numberedRecords and points walk numbered keys or
 * records upward from a starting number until the first one missing.
 */
#include "engine/config/cConfigSection.h"

#include "engine/base/conversions.h"
#include "engine/config/cIniReader.h"
#include "engine/config/cTextNode.h"
#include "engine/log/gameLog.h"
#include "engine/resources/cResource.h"

#include <sstream>

namespace {

// Files are resources and know their names; other sources stay unnamed.
template <class Source>
cNarrowString resourceName(const Source& source)
{
    const auto* resource = dynamic_cast<const cResource*>(&source);
    return resource ? resource->getName() : cNarrowString();
}

} // namespace

// Only pointers are kept, so the reader or node must outlive this section and every copy of it.
cConfigSection::cConfigSection(const cIniReader& ini, const cWideString& section) : m_ini(&ini), m_section(section) {}

cConfigSection::cConfigSection(const cTextNode& node, const cNarrowString& where) : m_node(&node), m_where(where)
{
    // Without a given place, a node is named by its resource name, which stays empty when the node
    // is not a file.
    if (m_where.empty())
        m_where = resourceName(node);
}

const cWideString* cConfigSection::find(const cNarrowString& key, cWideString& copy) const
{
    // The INI reader answers with a pointer into its own data, while a node copies its text into
    // copy, so for nodes the result lives only as long as copy.
    if (m_ini)
        return m_ini->find(m_section, key);
    // Each constructor sets one source, so m_node is set whenever m_ini is null.
    return m_node->getChildText(key, copy) ? &copy : nullptr;
}

bool cConfigSection::has(const cNarrowString& key) const
{
    cWideString unused;
    return find(key, unused) != nullptr;
}

template <class Read>
bool cConfigSection::read(const cNarrowString& key, Read&& read) const
{
    cWideString copy;
    const cWideString* value = find(key, copy);
    if (!value)
        return false;
    // A parser may already have changed its target before returning false, for example
    // stringToVector2 after reading x.
    if (read(*value))
        return true;
    // An empty value says "none" as a missing key does.
    if (!value->empty())
        reportBadValue(key, *value);
    return false;
}

cNarrowString cConfigSection::where() const
{
    if (m_node)
        return m_where;
    // An INI record is named as the file's name followed by the section in brackets.
    return cNarrowString(resourceName(*m_ini).str() + " [" + m_section.toNarrow().str() + "]");
}

void cConfigSection::reportBadValue(const cNarrowString& key, const cWideString& value) const
{
    // Every object built from the same record reads the same key: said once a run.
    const std::string line =
        "Cannot read key \"" + key.str() + "\" of " + where().str() + ": \"" + value.toNarrow().str() + "\"";
    // This once-key includes the value, whereas reportOutOfRange keys only on the key and place.
    gameLogOnce(line, cNarrowString(line));
}

void cConfigSection::reportReplacedValue(const cNarrowString& key, const cNarrowString& used) const
{
    // The text found under the key is logged as the value read, with used as its replacement.
    reportOutOfRange(where(), key, name(key), used);
}

int32_t cConfigSection::clamped(const cNarrowString& key, int32_t value, int32_t low, int32_t high) const
{
    // The raw text of the key goes into the report rather than the parsed number, so the log shows
    // what the source says.
    const cNarrowString read = name(key);
    return clampReported(where(), key, value, low, high, &read);
}

uint32_t cConfigSection::clamped(const cNarrowString& key, uint32_t value, uint32_t low, uint32_t high) const
{
    const cNarrowString read = name(key);
    return clampReported(where(), key, value, low, high, &read);
}

float cConfigSection::clamped(const cNarrowString& key, float value, float low, float high) const
{
    const cNarrowString read = name(key);
    return clampReported(where(), key, value, low, high, &read);
}

cPoint cConfigSection::clamped(const cNarrowString& key, const cPoint& value, const cPoint& low,
                               const cPoint& high) const
{
    // Written so that not a number fails both tests and ends at low.
    const auto keep = [](float v, float lo, float hi) { return v >= lo ? (v <= hi ? v : hi) : lo; };
    // Per component, (5, NaN) held to (0,0)–(10,10) gives (5, 0).
    const cPoint used(keep(value.x, low.x, high.x), keep(value.y, low.y, high.y));
    // Exact comparison, so a NaN component is always reported.
    if (pointEquals(used, value))
        return value;
    std::ostringstream usedText;
    // Written as x,y, the form stringToVector2 reads back.
    usedText << used.x << "," << used.y;
    reportReplacedValue(key, cNarrowString(usedText.str()));
    return used;
}

bool cConfigSection::get(const cNarrowString& key, cWideString& out) const
{
    cWideString copy;
    const cWideString* value = find(key, copy);
    // Raw text without parsing: any found key is true, empty value included, and out stays
    // untouched when the key is missing.
    if (value)
        out = *value;
    return value != nullptr;
}

bool cConfigSection::get(const cNarrowString& key, cNarrowString& out) const
{
    return read(key, [&](const cWideString& value) {
        // This conversion cannot fail, so a found key always returns true.
        out = value.toNarrow();
        return true;
    });
}

bool cConfigSection::get(const cNarrowString& key, int32_t& out) const
{
    return read(key, [&](const cWideString& value) { return value.toInt(out); });
}

bool cConfigSection::get(const cNarrowString& key, uint32_t& out) const
{
    return read(key, [&](const cWideString& value) { return value.toUInt(out); });
}

bool cConfigSection::get(const cNarrowString& key, float& out) const
{
    return read(key, [&](const cWideString& value) { return value.toFloat(out); });
}

bool cConfigSection::get(const cNarrowString& key, bool& out) const
{
    return read(key, [&](const cWideString& value) { return value.toBool(out); });
}

bool cConfigSection::get(const cNarrowString& key, cPoint& out) const
{
    return read(key, [&](const cWideString& value) { return stringToVector2(out, value); });
}

bool cConfigSection::get(const cNarrowString& key, float (&out)[4]) const
{
    return read(key, [&](const cWideString& value) { return stringToVector4(out, value); });
}

bool cConfigSection::getWord(const cNarrowString& key, cNarrowString& out) const
{
    return read(key, [&](const cWideString& value) { return stringToWord(out, value); });
}

bool cConfigSection::getColor(const cNarrowString& key, uint32_t& rgb) const
{
    return read(key, [&](const cWideString& value) {
        bool whole = false;
        // rgb is both default and result: unread components keep their earlier bytes, and a
        // partial colour still changes rgb while returning false.
        rgb = stringToColor(rgb, value, &whole);
        return whole;
    });
}

cWideString cConfigSection::text(const cNarrowString& key) const
{
    cWideString copy;
    const cWideString* value = find(key, copy);
    // A missing key and an empty value both give empty text.
    return value ? *value : cWideString();
}

cNarrowString cConfigSection::name(const cNarrowString& key) const
{
    return text(key).toNarrow();
}

std::vector<cPoint> cConfigSection::points(const cNarrowString& prefix) const
{
    std::vector<cPoint> out;
    // Keys run prefix1, prefix2 and onward and stop at the first one missing or unreadable, so a
    // gap drops every later point.
    for (int32_t n = 1;; ++n) {
        cPoint point;
        if (!get(numberedKey(prefix, n), point))
            return out;
        out.push_back(point);
    }
}

std::optional<cConfigSection> cConfigSection::record(const cNarrowString& name) const
{
    if (!m_node) {
        const cWideString section = name.toWide();
        // For an INI source, the record is the whole section of that name, not a child of this
        // one.
        if (!m_ini->hasSection(section))
            return std::nullopt;
        return cConfigSection(*m_ini, section);
    }
    cTextNode* child = nullptr;
    if (!m_node->findChild(name, child) || !child)
        return std::nullopt;
    // The child's place extends this one with "/name" for later messages.
    return cConfigSection(*child, cNarrowString(m_where.str() + "/" + name.str()));
}

std::vector<cConfigSection> cConfigSection::numberedRecords(const cNarrowString& prefix, int32_t first) const
{
    std::vector<cConfigSection> out;
    for (int32_t n = first;; ++n) {
        std::optional<cConfigSection> next = record(numberedKey(prefix, n));
        if (!next)
            return out;
        out.push_back(std::move(*next));
    }
}

std::vector<cConfigSection> cConfigSection::numberedSections(const cIniReader& ini, const cNarrowString& prefix,
                                                             int32_t first)
{
    // The empty section name only carries the reader: record looks sections up by name, so this
    // collects prefix followed by first, first+1 and onward until one is absent.
    return cConfigSection(ini, cWideString()).numberedRecords(prefix, first);
}

void reportOutOfRange(const cNarrowString& where, const cNarrowString& key, const cNarrowString& read,
                      const cNarrowString& used)
{
    const std::string at = "key \"" + key.str() + "\" of " + where.str();
    // The once-key is the key and place, so a second out-of-range value there is not logged.
    gameLogOnce(at, cNarrowString("Out of range: " + at + ": \"" + read.str() + "\"; " + used.str() + " is used"));
}

namespace {

// read: the text found, or null for the value itself.
template <class T>
T clampAndReport(const cNarrowString& where, const cNarrowString& key, T value, T low, T high,
                 const cNarrowString* read)
{
    // Written so that not a number fails both tests and ends at low.
    const T used = value >= low ? (value <= high ? value : high) : low;
    // NaN compares unequal to itself, so for floats a NaN value always takes the report path and
    // comes back as low.
    if (used == value)
        return value;
    std::ostringstream usedText, readText;
    usedText << used;
    readText << value;
    // With no text given, the value as the stream formats it stands in the report.
    reportOutOfRange(where, key, read ? *read : cNarrowString(readText.str()), cNarrowString(usedText.str()));
    return used;
}

} // namespace

int32_t clampReported(const cNarrowString& where, const cNarrowString& key, int32_t value, int32_t low, int32_t high,
                      const cNarrowString* read)
{
    return clampAndReport(where, key, value, low, high, read);
}

uint32_t clampReported(const cNarrowString& where, const cNarrowString& key, uint32_t value, uint32_t low,
                       uint32_t high, const cNarrowString* read)
{
    return clampAndReport(where, key, value, low, high, read);
}

float clampReported(const cNarrowString& where, const cNarrowString& key, float value, float low, float high,
                    const cNarrowString* read)
{
    return clampAndReport(where, key, value, low, high, read);
}

cNarrowString numberedKey(const cNarrowString& prefix, int32_t number)
{
    // The prefix "point" with 3 gives "point3".
    return cNarrowString(prefix.str() + intToCString(number).str());
}
