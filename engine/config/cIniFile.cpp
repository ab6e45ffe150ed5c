/*
 * Reads a UTF-16LE INI text into a flat list of section, key and value entries and answers lookups
 * through a two-level hash index. load checks the byte-order mark and hands the widened text to
 * cIniParser, which walks it once: it finds a header, then reads that section's entries until the
 * next line starting with '['. buildIndex then maps each section to the position of each key's
 * first entry, so it must run again whenever entries move, as addValue does. setValue rewrites
 * values in place and leaves the index as it is.
 */
#include "engine/config/cIniFile.h"

#include "engine/base/utf.h"
#include "engine/files/cStream.h"
#include "engine/files/resourceFiles.h"

#include <algorithm>
#include <memory>

namespace {

constexpr char16_t tab = 9, lineFeed = 10, carriageReturn = 13, space = 32, quote = 34, slash = 47, equalsSign = 61,
                   openBracket = 91, backslash = 92, closeBracket = 93;

bool isBlank(char16_t c)
{
    return c == tab || c == lineFeed || c == carriageReturn || c == space;
}

// A line ends at CR LF, LF or CR: editors on every system save these files.
bool isLineEnd(char16_t c)
{
    return c == lineFeed || c == carriageReturn;
}

// Walks the 16-bit characters after the byte-order mark.
class cIniParser {
public:
    explicit cIniParser(const std::u16string& text) : m_text(text) {}

    // False once a section line or an entry was found cut short or broken.
    bool whole() const { return m_whole; }

    // Entries are appended in file order, and a section name stays in effect until the next
    // header. Text before the first '[' is passed over, and parsing stops when no further '[' is
    // found.
    void parse(std::vector<cIniEntry>& entries)
    {
        std::u16string section;
        while (more()) {
            if (!readSection(section))
                return;
            while (more()) {
                std::u16string key, value;
                const Outcome outcome = readEntry(key, value);
                if (outcome == nextSection)
                    break;
                if (outcome == entry)
                    entries.push_back({cWideString(utf16ToWide(section)), cWideString(utf16ToWide(key)),
                                       cWideString(utf16ToWide(value))});
            }
        }
    }

private:
    enum Outcome { entry, nextSection, nothing };

    bool more() const { return m_position < m_text.size(); }
    char16_t next() { return m_text[m_position++]; }
    // Up to the end of the line; the blanks before the next line's text are skipped there.
    void skipLine()
    {
        // Consumes the first CR or LF it meets; in a CR LF pair the LF is left behind and later
        // skipped as a blank by readEntry.
        while (more() && !isLineEnd(next())) {}
    }

    bool readSection(std::u16string& name)
    {
        bool found = false;
        while (more() && !found)
            found = next() == openBracket;
        if (!found)
            return false;
        name.clear();
        bool closed = false;
        while (more() && !closed) {
            const char16_t c = next();
            closed = c == closeBracket;
            if (!closed)
                name.push_back(c);
        }
        // A header with no ']' before the end of the text, or one whose name runs across a line
        // end, marks the file broken, but the section is still used; whatever follows the ']' on
        // its line is ignored.
        if (!closed || name.find_first_of(u"\r\n") != std::u16string::npos)
            m_whole = false;
        skipLine();
        return true;
    }

    Outcome readEntry(std::u16string& key, std::u16string& value)
    {
        while (more() && isBlank(m_text[m_position]))
            ++m_position;
        if (!more())
            return nothing;
        if (m_text[m_position] == openBracket)
            return nextSection;

        bool keyEnded = false;
        while (more()) {
            const char16_t c = next();
            // A slash anywhere in the key turns the rest of the line into a comment and throws
            // away the key read so far.
            if (c == slash) {
                skipLine();
                return nothing;
            }
            if (c == equalsSign && !key.empty()) {
                keyEnded = true;
                break;
            }
            // A line of text without its equals sign.
            if ((c == carriageReturn || c == lineFeed) && !key.empty())
                m_whole = false;
            // Blanks inside a key are dropped: "max speed = 4" gives the key "maxspeed".
            if (!isBlank(c))
                key.push_back(c);
        }
        if (!keyEnded) {
            if (!key.empty())
                m_whole = false;
            return nothing;
        }
        readValue(value);
        return entry;
    }

    // Quotes count 0 before the opening one, 1 inside, 2 or more after the
    // closing one. A slash outside quotes and a backslash inside them are held
    // back until the next character shows what they mean.
    void readValue(std::u16string& value)
    {
        // Example: for title = "Big  Sky" // note, the blanks before the opening quote are
        // dropped, both inner spaces are kept, the quote characters are dropped, quotes reaches 2
        // at the closing one, and the second slash starts a comment, so the value is Big  Sky.
        int quotes = 0;
        bool comment = false;
        char16_t previous = equalsSign;
        while (more()) {
            const char16_t c = next();
            if (isLineEnd(c)) {
                // A CR LF pair is consumed whole. A quote still open at the line end marks the
                // file broken, but the value read so far is kept as an entry.
                if (c == carriageReturn && more() && m_text[m_position] == lineFeed)
                    ++m_position;
                if (quotes == 1)
                    m_whole = false;
                return;
            }
            // Settles a slash held back from the previous character: a second slash starts a
            // comment, and any other character outside quotes puts the slash back, so 1/2 reads as
            // 1/2.
            if (quotes != 1 && previous == slash) {
                if (c == slash)
                    comment = true;
                else if (!comment && quotes == 0)
                    value.push_back(slash);
            }
            // Inside quotes, a backslash followed by a quote gives a literal quote and does not
            // close the string; before any other character the backslash is kept, so a backslash
            // followed by n stays as those two characters.
            if (quotes == 1 && previous == backslash) {
                if (c == quote) {
                    value.push_back(quote);
                    previous = c;
                    continue;
                }
                value.push_back(backslash);
            } else if (c == quote && previous != backslash) {
                ++quotes;
            }
            previous = c;
            if (comment)
                continue;
            // Inside quotes, spaces are kept but tabs are dropped. Outside quotes, every blank and
            // the held-back slash are dropped, and once the closing quote is passed nothing more
            // is added.
            if (quotes == 1) {
                if (c != tab && c != lineFeed && c != carriageReturn && c != quote && c != backslash)
                    value.push_back(c);
            } else if (quotes == 0) {
                if (!isBlank(c) && c != slash)
                    value.push_back(c);
            }
        }
        // The text ends inside the value: an open quote, or nothing after the equals sign.
        if (quotes == 1 || (quotes == 0 && value.empty() && !comment))
            m_whole = false;
    }

    const std::u16string& m_text;
    size_t m_position = 0;
    bool m_whole = true;
};

} // namespace

cIniFile::cIniFile(const cNarrowString& name, int32_t group) : cResource(name, group)
{
    load(openResourceFile(name));
}

cIniFile::cIniFile(const cNarrowString& name, int32_t group, std::unique_ptr<cStream> stream) : cResource(name, group)
{
    load(std::move(stream));
}

void cIniFile::load(std::unique_ptr<cStream> stream)
{
    if (!stream)
        return;
    const uint32_t size = stream->getSize();
    stream->seek(0, cStream::fromStart);
    unsigned char mark[2] = {};
    // Only the two bytes FF FE are accepted as the mark.
    if (size < 2 || stream->read(mark, 2) != 2 || mark[0] != 0xFF || mark[1] != 0xFE)
        return;
    std::string bytes(size - 2, '\0');
    bytes.resize(stream->read(bytes.data(), size - 2));
    // An odd last byte is not a character and is dropped.
    const std::u16string text = bytesToUtf16(bytes.data(), bytes.size());
    cIniParser parser(text);
    parser.parse(m_entries);
    // Kept for the file's life: no room left over from the entries' growth.
    m_entries.shrink_to_fit();
    // Example: a 103-byte file leaves 101 bytes after the mark; the odd count clears m_whole, even
    // though the first 50 characters were parsed.
    m_whole = parser.whole() && bytes.size() == size - 2 && bytes.size() % 2 == 0;
    buildIndex();
}

size_t cIniFile::cNameHash::operator()(std::wstring_view name) const
{
    // Both overloads use the same start value and the same multiplier for each unit, so a wide
    // name and an ASCII narrow name with the same units hash alike; the transparent lookup in find
    // depends on this.
    size_t hash = 14695981039346656037u;
    for (wchar_t c : name)
        hash = (hash ^ static_cast<uint32_t>(c)) * 1099511628211u;
    return hash;
}

size_t cIniFile::cNameHash::operator()(std::string_view asciiName) const
{
    size_t hash = 14695981039346656037u;
    for (char c : asciiName)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return hash;
}

bool cIniFile::cNameEqual::operator()(std::string_view ascii, std::wstring_view wide) const
{
    if (ascii.size() != wide.size())
        return false;
    for (size_t i = 0; i < ascii.size(); ++i)
        if (static_cast<unsigned char>(ascii[i]) != static_cast<uint32_t>(wide[i]))
            return false;
    return true;
}

void cIniFile::buildIndex()
{
    m_index.clear();
    // try_emplace keeps the first position for a repeated key, so lookups return the first entry
    // in file order, and a section that appears twice in the file merges into one key map.
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_index[m_entries[i].section.str()].try_emplace(m_entries[i].key.str(), i);
}

const cIniEntry* cIniFile::firstEntry(const cWideString& section, const cWideString& key) const
{
    const auto keys = m_index.find(section.str());
    if (keys == m_index.end())
        return nullptr;
    const auto at = keys->second.find(key.str());
    return at == keys->second.end() ? nullptr : &m_entries[at->second];
}

const cWideString* cIniFile::find(const cWideString& section, const cNarrowString& key) const
{
    const auto keys = m_index.find(section.str());
    if (keys == m_index.end())
        return nullptr;
    const std::string& narrow = key.str();
    // Only ASCII widens unit for unit; any other key is looked up in its wide form.
    const bool ascii = std::all_of(narrow.begin(), narrow.end(), [](char c) { return (c & 0x80) == 0; });
    const auto at = ascii ? keys->second.find(std::string_view(narrow)) : keys->second.find(key.toWide().str());
    return at == keys->second.end() ? nullptr : &m_entries[at->second].value;
}

void cIniFile::value(cWideString& out, const wchar_t* section, const wchar_t* key) const
{
    value(out, cWideString(section), cWideString(key));
}

void cIniFile::value(cWideString& out, const cWideString& section, const cWideString& key) const
{
    const cIniEntry* entry = firstEntry(section, key);
    out = entry ? entry->value : cWideString();
}

void cIniFile::setValue(const wchar_t* section, const wchar_t* key, const wchar_t* value)
{
    setValue(cWideString(section), cWideString(key), cWideString(value));
}

void cIniFile::setValue(const cWideString& section, const cWideString& key, const cWideString& value)
{
    // Every entry with this section and key is changed, not only the first. No positions move, so
    // the index stays valid; a missing key adds nothing.
    for (cIniEntry& e : m_entries) {
        if (e.section == section && e.key == key)
            e.value = value;
    }
}

void cIniFile::addValue(const cWideString& section, const cWideString& key, const cWideString& value)
{
    // Example: with the entries A:x, B:y, A:z, a new A entry goes after A:z, at the end of the
    // list; a section not yet present also goes at the end.
    auto at = m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->section == section)
            at = it + 1;
    m_entries.insert(at, cIniEntry{section, key, value});
    // The entries after it moved; writers add a few keys, so the index is rebuilt whole.
    buildIndex();
}

bool cIniFile::hasKey(const cWideString& section, const cWideString& key) const
{
    return firstEntry(section, key) != nullptr;
}

bool cIniFile::hasSection(const wchar_t* section) const
{
    return hasSection(cWideString(section));
}

bool cIniFile::hasSection(const cWideString& section) const
{
    // A section counts only once it has an entry: a header with nothing under it never enters the
    // index.
    return m_index.contains(section.str());
}
