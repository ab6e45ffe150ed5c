/*
 * Turns the bytes of a model file into cXObject trees. run checks the header, then reads top-level
 * tokens, skipping template declarations and reading each data object recursively. next hands out
 * one token at a time from the text or binary tokenizer, leaving its text in m_token and any
 * number in m_number. Each closed object is recorded by name and by GUID, and later references
 * resolve only through those records. Any fault throws cXFileError, which run catches, so objects
 * pushed before it stay and its message becomes the file's error.
 */
#include "platform/xfile/cXParser.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Nesting deeper than this is taken as a damaged file, so reading cannot exhaust the stack.
constexpr int maxDepth = 64;

bool isNameStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}
// True for a digit, a sign or dot before a digit, or a sign before a dot: -5, .5 and -.5 qualify,
// a lone - or . does not.
bool isNumberStart(std::string_view text, size_t pos)
{
    const char c = text[pos];
    if (std::isdigit(static_cast<unsigned char>(c)))
        return true;
    if ((c == '-' || c == '+' || c == '.') && pos + 1 < text.size())
        return std::isdigit(static_cast<unsigned char>(text[pos + 1])) || (c != '.' && text[pos + 1] == '.');
    return false;
}

} // namespace

// run catches cXFileError, so bad data ends up in error() rather than escaping as an exception.
cXFile cXFile::parse(const void* data, size_t size)
{
    cXFile file;
    cXParser parser(data, size);
    parser.run(file);
    return file;
}

// A null pointer gives an empty view whatever size says, so the header check then fails.
cXParser::cXParser(const void* data, size_t size) : m_text(static_cast<const char*>(data), data ? size : 0) {}

void cXParser::fail(const std::string& what) const
{
    // The binary form has no lines: its faults are placed by token.
    throw cXFileError((m_binary ? "token " : "line ") + std::to_string(m_line) + ": " + what);
}

void cXParser::run(cXFile& file)
{
    try {
        readHeader();
        while (true) {
            const Token t = next();
            if (t == Token::end)
                break;
            if (t != Token::identifier)
                fail("a data object was expected, found '" + m_token + "'");
            if (m_token == "template") {
                skipTemplate();
                continue;
            }
            // Top-level objects start at depth 0; each moves into the file as soon as it closes,
            // so a later fault keeps it.
            auto object = readObject(m_token, 0);
            file.m_objects.push_back(std::move(object));
        }
    } catch (const cXFileError& e) {
        file.m_error = e.what();
    }
}

void cXParser::readHeader()
{
    // "xof " major minor, the format ("txt ", "bin ", "tzip", "bzip"), the float size.
    if (m_text.size() < 16 || m_text.substr(0, 4) != "xof ")
        fail("not a model file (the \"xof \" header is missing)");
    // A header such as xof 0303txt 0032; the version bytes 4 to 7 are not checked, and the size
    // check above covers all fixed slices.
    const std::string_view format = m_text.substr(8, 4);
    if (format != "txt " && format != "bin ")
        fail("compressed model files are not read, this file is \"" + std::string(format) + "\"");
    const std::string_view floatSize = m_text.substr(12, 4);
    if (floatSize != "0032" && floatSize != "0064")
        fail("unknown float size in the header");
    m_binary = format == "bin ";
    m_doubles = floatSize == "0064";
    m_pos = 16;
}

cXParser::Token cXParser::next()
{
    // Both tokenizers overwrite m_token and m_number on every call, so callers copy what they need
    // before reading on.
    return m_binary ? nextBinary() : nextText();
}

cXParser::Token cXParser::nextText()
{
    m_token.clear();
    // Skips blanks, NUL bytes and comments; # and // comments stop at the newline, which the next
    // pass counts.
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c == '\n') {
            ++m_line;
            ++m_pos;
        } else if (std::isspace(static_cast<unsigned char>(c)) || c == '\0') {
            ++m_pos;
        } else if (c == '#' || (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/')) {
            while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                ++m_pos;
        } else {
            break;
        }
    }
    if (m_pos >= m_text.size())
        return Token::end;
    const char c = m_text[m_pos];
    const size_t start = m_pos;
    if (c == '{' || c == '}' || c == ';' || c == ',') {
        ++m_pos;
        m_token = std::string(1, c);
        return c == '{' ? Token::openBrace : c == '}' ? Token::closeBrace : Token::separator;
    }
    // Outside a template a bracket fails as an unexpected character and a dot can only begin a
    // number such as .5.
    if (m_inTemplate && (c == '[' || c == ']')) {
        ++m_pos;
        m_token = std::string(1, c);
        return c == '[' ? Token::openBracket : Token::closeBracket;
    }
    if (m_inTemplate && c == '.') {
        while (m_pos < m_text.size() && m_text[m_pos] == '.')
            ++m_pos;
        m_token = std::string(m_text.substr(start, m_pos - start));
        return Token::separator;
    }
    // No escapes: the first quote ends the string, which may not cross a line; m_token gets the
    // text without quotes.
    if (c == '"') {
        ++m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != '"') {
            if (m_text[m_pos] == '\n')
                fail("a string runs past the end of its line");
            ++m_pos;
        }
        if (m_pos >= m_text.size())
            fail("a string is not closed");
        m_token = std::string(m_text.substr(start + 1, m_pos - start - 1));
        ++m_pos;
        return Token::string;
    }
    if (c == '<') {
        while (m_pos < m_text.size() && m_text[m_pos] != '>' && m_text[m_pos] != '\n')
            ++m_pos;
        if (m_pos >= m_text.size() || m_text[m_pos] != '>')
            fail("a GUID is not closed");
        ++m_pos;
        // Drops both angle brackets: for <AB>, start is 0 and m_pos ends at 4, so 2 characters are
        // kept.
        m_token = std::string(m_text.substr(start + 1, m_pos - start - 2));
        return Token::guid;
    }
    if (isNumberStart(m_text, m_pos)) {
        ++m_pos;
        // A sign is taken only right after e or E, so 1e-3 is one token while 1-2 yields the
        // numbers 1 and -2.
        while (m_pos < m_text.size() && (std::isdigit(static_cast<unsigned char>(m_text[m_pos])) ||
                                         m_text[m_pos] == '.' || m_text[m_pos] == 'e' || m_text[m_pos] == 'E' ||
                                         ((m_text[m_pos] == '-' || m_text[m_pos] == '+') &&
                                          (m_text[m_pos - 1] == 'e' || m_text[m_pos - 1] == 'E'))))
            ++m_pos;
        m_token = std::string(m_text.substr(start, m_pos - start));
        const char* first = m_token.data();
        const char* last = first + m_token.size();
        // from_chars takes no leading plus, so it is stepped over; the whole token must parse, so
        // 1.2.3, 1e or 1e999 fails.
        if (*first == '+')
            ++first;
        const auto result = std::from_chars(first, last, m_number);
        if (result.ec != std::errc() || result.ptr != last)
            fail("'" + m_token + "' is not a number");
        return Token::number;
    }
    if (isNameStart(c)) {
        while (m_pos < m_text.size() && isNameChar(m_text[m_pos]))
            ++m_pos;
        m_token = std::string(m_text.substr(start, m_pos - start));
        return Token::identifier;
    }
    fail(std::string("unexpected character '") + c + "'");
}

cXParser::Token cXParser::readNameAndGuid(std::string& name, std::string& guid)
{
    Token t = next();
    if (t == Token::identifier) {
        name = m_token;
        t = next();
    }
    if (t == Token::guid) {
        guid = m_token;
        t = next();
    }
    return t;
}

uint32_t cXParser::readBinary(size_t bytes)
{
    // m_pos stays within the text, so the subtraction cannot wrap; bytes are little-endian, so 0A
    // 00 reads as 10.
    if (m_text.size() - m_pos < bytes)
        fail("the file ends inside a token");
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i)
        value |= uint32_t(static_cast<unsigned char>(m_text[m_pos + i])) << (8 * i);
    m_pos += bytes;
    return value;
}

cXParser::Token cXParser::nextBinary()
{
    // Binary tokens are 16-bit codes, little-endian, followed by their data; lists of numbers
    // come out one number at a time. m_line counts tokens here, for the error texts.
    m_token.clear();
    // A pending list is drained first, one number per call: integers take 4 bytes, floats 4 or 8
    // by the header's float size.
    if (m_listLeft > 0) {
        --m_listLeft;
        if (!m_listOfFloats) {
            m_number = readBinary(4);
        } else if (m_doubles) {
            const uint64_t low = readBinary(4);
            const uint64_t bits = low | uint64_t(readBinary(4)) << 32;
            m_number = std::bit_cast<double>(bits);
        } else {
            m_number = std::bit_cast<float>(readBinary(4));
        }
        return Token::number;
    }
    if (m_pos >= m_text.size())
        return Token::end;
    // Counts token codes only; numbers drawn from a list do not advance it.
    ++m_line;
    const uint32_t code = readBinary(2);
    switch (code) {
    case 1: // name
    case 2: { // string, then its closing separator
        // Both carry a 4-byte length and then that many bytes; a string must then be followed by
        // code 19 or 20.
        const uint32_t count = readBinary(4);
        if (m_text.size() - m_pos < count)
            fail("a name runs past the end of the file");
        m_token = std::string(m_text.substr(m_pos, count));
        m_pos += count;
        if (code == 1)
            return Token::identifier;
        const uint32_t end = readBinary(2);
        if (end != 19 && end != 20)
            fail("a string without its separator");
        return Token::string;
    }
    case 3: m_number = readBinary(4); return Token::number;
    // 16 bytes, a 32-bit field, two 16-bit fields and 8 single bytes, become uppercase hex in
    // groups of 8-4-4-4-12, the hyphen after the second single byte starting the fourth group.
    case 5: {
        const uint32_t d1 = readBinary(4);
        const uint32_t d2 = readBinary(2);
        const uint32_t d3 = readBinary(2);
        char text[40];
        std::snprintf(text, sizeof text, "%08X-%04X-%04X-", d1, d2, d3);
        m_token = text;
        for (int i = 0; i < 8; ++i) {
            std::snprintf(text, sizeof text, "%02X", readBinary(1));
            m_token += text;
            if (i == 1)
                m_token += "-";
        }
        return Token::guid;
    }
    case 6:
    case 7:
        // The list token itself is a separator that readObject drops; its numbers come from the
        // following calls. A count above the remaining bytes at 4 per number fails at once.
        m_listLeft = readBinary(4);
        m_listOfFloats = code == 7;
        if (m_listLeft > (m_text.size() - m_pos) / 4)
            fail("a list runs past the end of the file");
        return Token::separator;
    case 10: return Token::openBrace;
    case 11: return Token::closeBrace;
    case 31: m_token = "template"; return Token::identifier;
    case 14: return Token::openBracket;
    case 15: return Token::closeBracket;
    default:
        // Parentheses, angles, dots, commas, semicolons and the type words of templates.
        if ((code >= 12 && code <= 20) || (code >= 40 && code <= 53)) {
            m_token = std::to_string(code);
            return Token::separator;
        }
        fail("unknown binary token " + std::to_string(code));
    }
}

void cXParser::skipTemplate()
{
    // A declaration: name { <GUID> members; [...] or [Name <GUID>, ...] }, where a member is
    // "Type name;", "array Type name[size][size];" (sizes are numbers or member names) or a
    // reference to another template. Data objects name their template, so only the shape is checked.
    m_inTemplate = true;
    // m_inTemplate is set first so brackets and dots in the body become tokens; a fault leaves it
    // set, but run reads nothing after a fault.
    if (next() != Token::identifier)
        fail("a template without a name");
    const std::string name = m_token;
    if (next() != Token::openBrace)
        fail("template '" + name + "' has no body");
    bool inBrackets = false;
    while (true) {
        const Token t = next();
        if (t == Token::end)
            fail("template '" + name + "' is not closed");
        if (t == Token::closeBrace && !inBrackets)
            break;
        if (t == Token::openBrace || t == Token::closeBrace)
            fail("a brace out of place in template '" + name + "'");
        if (t == Token::openBracket || t == Token::closeBracket) {
            // Brackets do not nest: opening inside an open pair or closing with none open fails,
            // and a } between them fails as a brace out of place.
            if (inBrackets == (t == Token::openBracket))
                fail("brackets out of place in template '" + name + "'");
            inBrackets = t == Token::openBracket;
        } else if (t == Token::identifier && m_token == "template") {
            fail("a template inside template '" + name + "'");
        }
    }
    m_inTemplate = false;
}

std::unique_ptr<cXObject> cXParser::readObject(std::string templateName, int depth)
{
    // Top-level objects are at depth 0, so 64 levels are read before this fails.
    if (depth >= maxDepth)
        fail("data objects are nested too deeply");
    std::string name, guid;
    // For Frame root <guid> { this gives the name root and the GUID; either may be missing.
    Token t = readNameAndGuid(name, guid);
    if (t != Token::openBrace)
        fail("data object '" + templateName + "' has no body");
    auto object = std::make_unique<cXObject>(std::move(templateName), std::move(name));
    while (true) {
        t = next();
        switch (t) {
        case Token::end: fail(object->describe() + " is not closed");
        case Token::closeBrace:
            // Recorded only once closed, by GUID here and by name in completed, so no object can
            // refer to itself; children close first, so a later sibling can name an earlier nested
            // object.
            if (!guid.empty())
                m_byGuid.emplace(guid, object.get());
            completed(*object);
            return object;
        // Separators are dropped, so 1;2;3;, flattens into three values and cXDataReader reads
        // them without any array structure.
        case Token::separator: break;
        case Token::number: {
            // Text numbers are finite already, since from_chars fails out of range; binary floats
            // carry raw bits, infinity and NaN included.
            if (!std::isfinite(m_number))
                fail("a number that is not finite");
            XValue value;
            value.number = m_number;
            object->m_values.push_back(std::move(value));
            break;
        }
        case Token::string: {
            XValue value;
            value.isString = true;
            value.text = m_token;
            object->m_values.push_back(std::move(value));
            break;
        }
        // A brace inside a body opens a reference, not a new object.
        case Token::openBrace: readReference(*object); break;
        case Token::identifier: {
            // The child's address goes into m_children in file order while m_owned keeps it alive;
            // moving the unique_ptr leaves the object where it is.
            auto child = readObject(m_token, depth + 1);
            object->m_children.push_back({child.get(), false});
            object->m_owned.push_back(std::move(child));
            break;
        }
        case Token::guid: fail("a GUID out of place in " + object->describe());
        case Token::openBracket:
        case Token::closeBracket: fail("a bracket out of place in " + object->describe());
        }
    }
}

void cXParser::readReference(cXObject& parent)
{
    // { name }, { name <guid> } or { <guid> }; only objects finished before it can be named, so
    // references never form a cycle.
    std::string name, guid;
    const Token t = readNameAndGuid(name, guid);
    // The reference must close right after its name or GUID, and at least one of them must be
    // given.
    if (t != Token::closeBrace || (name.empty() && guid.empty()))
        fail("a broken reference in " + parent.describe());
    const cXObject* target = nullptr;
    // When both a name and a GUID are given, only the name is looked up.
    if (!name.empty()) {
        const auto it = m_named.find(name);
        if (it != m_named.end())
            target = it->second;
    } else {
        const auto it = m_byGuid.find(guid);
        if (it != m_byGuid.end())
            target = it->second;
    }
    if (!target)
        fail("reference to an unknown object '" + (name.empty() ? guid : name) + "' in " + parent.describe());
    // The target stays owned where it was read; the parent only points at it, flagged as a
    // reference.
    parent.m_children.push_back({target, true});
}

void cXParser::completed(cXObject& object)
{
    ++m_objectCount;
    // emplace keeps the first entry, so with duplicate names references reach the earliest object;
    // GUIDs in readObject behave the same.
    if (!object.name().empty())
        m_named.emplace(object.name(), &object);
}

} // namespace platform
