/*
 * Builds a tree of cTextDocument nodes from an XML document parsed with expat, then answers
 * lookups and typed reads on that tree. parse reads the whole stream into memory and
 * cTextDocumentParser walks it. The root element fills the document itself, and each nested
 * element becomes a child node, held by its parent as a raw pointer in m_children and keyed by
 * element name. Each node keeps its text in m_value and its attributes in m_attributes. The typed
 * value readers convert m_value on each call, and the getChild readers apply one of them to a
 * child found by name.
 */
#include "engine/config/cTextDocument.h"

#include "engine/base/conversions.h"
#include "engine/base/errors.h"
#include "engine/base/utf.h"
#include "engine/files/cStream.h"
#include "engine/files/resourceFiles.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Drives expat over one document. The parser reads UTF-16 and reports UTF-8,
// which becomes the engine's narrow and wide text here. Text is gathered per
// open element and converted when the element ends, so a character split
// across two reports stays whole.
class cTextDocumentParser {
public:
    explicit cTextDocumentParser(cTextDocument& document) : m_document(document) {}

    void parse(const char* bytes, size_t size)
    {
        const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-16"),
                                                                                  &XML_ParserFree);
        if (!parser)
            throw std::bad_alloc();
        m_parser = parser.get();
        XML_SetElementHandler(m_parser, &onStart, &onEnd);
        XML_SetCharacterDataHandler(m_parser, &onText);
        XML_SetUserData(m_parser, this);

        XML_Status status = XML_STATUS_OK;
        do {
            // XML_Parse takes an int length, so the buffer is fed in pieces of at most INT_MAX
            // bytes, with the last piece flagged as final. An empty buffer still makes one final
            // call with no bytes.
            const int piece = static_cast<int>(std::min<size_t>(size, INT_MAX));
            bytes += piece;
            size -= static_cast<size_t>(piece);
            status = XML_Parse(m_parser, bytes - piece, piece, size == 0);
        } while (status == XML_STATUS_OK && size > 0);

        // A stored exception is rethrown before the status is checked: stopping the parser also
        // makes XML_Parse fail, and the handler's own exception says more than that failure does.
        if (m_failure)
            std::rethrow_exception(m_failure);
        if (status != XML_STATUS_OK) {
            std::ostringstream message;
            message << XML_ErrorString(XML_GetErrorCode(m_parser)) << " line " << XML_GetCurrentLineNumber(m_parser)
                    << " char " << XML_GetCurrentColumnNumber(m_parser);
            // Whoever meets the error first needs the file as much as the place in it.
            if (!m_document.getName().empty())
                message << " in \"" << m_document.getName().str() << "\"";
            throwStored(cNarrowString(message.str()));
        }
    }

private:
    struct cOpenElement {
        cTextDocument* node;
        // UTF-8 bytes gathered from every text report for this element, including text on both
        // sides of its children: <a>x<b/>y</a> gives a the value xy.
        std::string text;
    };

    // No exception may cross the C parser: it is kept and the parse stopped.
    template <class F>
    static void guarded(void* user, F&& f)
    {
        auto* self = static_cast<cTextDocumentParser*>(user);
        // Once a failure is stored, later callbacks do nothing, so the first exception is the one
        // kept.
        if (self->m_failure)
            return;
        try {
            f(*self);
        } catch (...) {
            self->m_failure = std::current_exception();
            // XML_FALSE stops the parse for good rather than pausing it, so XML_Parse returns with
            // an error status.
            XML_StopParser(self->m_parser, XML_FALSE);
        }
    }

    static void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** attributes)
    {
        guarded(user, [&](cTextDocumentParser& self) { self.start(name, attributes); });
    }

    static void XMLCALL onEnd(void* user, const XML_Char*)
    {
        guarded(user, [](cTextDocumentParser& self) { self.end(); });
    }

    static void XMLCALL onText(void* user, const XML_Char* text, int length)
    {
        guarded(user, [&](cTextDocumentParser& self) {
            if (!self.m_open.empty() && length > 0)
                self.m_open.back().text.append(text, static_cast<size_t>(length));
        });
    }

    void start(const char* name, const char** attributes)
    {
        // The first element fills the document node itself; only nested elements become new nodes.
        cTextDocument* node = &m_document;
        if (!m_open.empty()) {
            cTextDocument* parent = m_open.back().node;
            // The whole name is kept, however long.
            auto child = std::unique_ptr<cTextDocument>(new cTextDocument(parent->getGroup()));
            node = child.get();
            parent->m_children.emplace(cNarrowString(name), child.release());
        }
        m_open.push_back({node, std::string()});
        // expat passes attributes as name, value pairs that end at a null pointer; both names and
        // values are converted from UTF-8 to wide text.
        for (size_t i = 0; attributes[i] && attributes[i + 1]; i += 2)
            node->m_attributes[cWideString(utf8ToWide(attributes[i]))] = cWideString(utf8ToWide(attributes[i + 1]));
    }

    void end()
    {
        if (m_open.empty())
            return;
        cOpenElement& element = m_open.back();
        element.node->m_value.str() += utf8ToWide(element.text);
        m_open.pop_back();
    }

    cTextDocument& m_document;
    XML_Parser m_parser = nullptr;
    std::vector<cOpenElement> m_open;
    std::exception_ptr m_failure;
};

namespace {

// Reads a leading decimal number by stream extraction. Leading blanks are skipped and text after
// the number is ignored, so " 12px" gives 12; text that does not start with a number gives 0.
template <class T>
T extractNumber(const cWideString& text)
{
    std::wistringstream in(text.str());
    T value{};
    in >> value;
    return value;
}

} // namespace

cTextDocument::cTextDocument(int32_t group) : cResource(cNarrowString(), group) {}

cTextDocument::cTextDocument(const cNarrowString& name, int32_t group) : cResource(name, group)
{
    parse(openResourceFile(name));
}

cTextDocument::cTextDocument(const cNarrowString& name, int32_t group, std::unique_ptr<cStream> stream)
    : cResource(name, group)
{
    parse(std::move(stream));
}

cTextDocument::~cTextDocument()
{
    deleteChildren();
}

// A null stream leaves the buffer empty, and that empty buffer still goes to the parser. The
// stream is released before parsing begins.
void cTextDocument::parse(std::unique_ptr<cStream> stream)
{
    std::string buffer;
    if (stream) {
        buffer.resize(stream->getSize());
        buffer.resize(stream->read(buffer.data(), static_cast<uint32_t>(buffer.size())));
        stream.reset();
    }
    try {
        // When parsing throws, the children built so far are freed here: if this runs inside a
        // constructor, the destructor will not run, so nothing else would free them.
        cTextDocumentParser(*this).parse(buffer.data(), buffer.size());
    } catch (...) {
        deleteChildren();
        throw;
    }
}

// Without recursion, so that a deeply nested file cannot exhaust the stack.
void cTextDocument::deleteChildren()
{
    std::vector<cTextNode*> pending;
    for (auto& [name, child] : m_children)
        pending.push_back(child);
    m_children.clear();
    while (!pending.empty()) {
        auto* node = static_cast<cTextDocument*>(pending.back());
        pending.pop_back();
        for (auto& [name, child] : node->m_children)
            pending.push_back(child);
        // Each node's child list is cleared before the node is deleted, so its own destructor
        // finds nothing to free and no node is freed twice.
        node->m_children.clear();
        delete node;
    }
}

const cTextDocument* cTextDocument::firstChild(const cNarrowString& name) const
{
    const auto it = m_children.find(name);
    // When several children share the name, the one returned is whichever m_children.find gives.
    return it == m_children.end() ? nullptr : static_cast<const cTextDocument*>(it->second);
}

void cTextDocument::findChildrenWith(const cNarrowString& name, const cTextAttributes& filter, cTextNodeList& out) const
{
    // Every filter attribute must be present with an equal value, and an empty filter matches
    // every child of that name. Example: the filter id=3 picks <item id="3" kind="x"/> but not
    // <item kind="x"/>. Matches are appended to out.
    const auto [first, last] = m_children.equal_range(name);
    for (auto it = first; it != last; ++it) {
        const cTextAttributes& own = it->second->attributes();
        bool matches = true;
        for (const auto& [key, wanted] : filter) {
            const auto found = own.find(key);
            if (found == own.end() || !(found->second == wanted)) {
                matches = false;
                break;
            }
        }
        if (matches)
            out.push_back(it->second);
    }
}

uint32_t cTextDocument::findChildren(const cNarrowString& name, cTextNodeList& out) const
{
    uint32_t count = 0;
    const auto [first, last] = m_children.equal_range(name);
    // Appends to out without clearing it; the count is only the number added here.
    for (auto it = first; it != last; ++it, ++count)
        out.push_back(it->second);
    return count;
}

bool cTextDocument::findChild(const cNarrowString& name, cTextNode*& out) const
{
    const auto it = m_children.find(name);
    if (it == m_children.end())
        return false;
    out = it->second;
    return true;
}

bool cTextDocument::childAt(uint32_t index, cTextNode*& out, cNarrowString* name) const
{
    // The index counts over all children, whatever their names. std::next walks from the start, so
    // each call costs index steps.
    if (index >= m_children.size())
        return false;
    const auto it = std::next(m_children.begin(), index);
    out = it->second;
    if (name)
        *name = it->first;
    return true;
}

namespace {

// The first child's value through one of the node's typed readers.
template <class T, class Read>
bool readChild(const cTextNode* child, T& out, Read read)
{
    if (!child)
        return false;
    // True whenever the child exists, whatever its text holds; a missing child leaves out
    // unchanged.
    out = read(*child);
    return true;
}

} // namespace

bool cTextDocument::getChildBool(const cNarrowString& name, bool& out) const
{
    return readChild(firstChild(name), out, [](const cTextNode& n) { return n.valueBool(); });
}

bool cTextDocument::getChildColor(const cNarrowString& name, cTextColor& out) const
{
    return readChild(firstChild(name), out, [](const cTextNode& n) { return n.valueColor(); });
}

bool cTextDocument::getChildVector2(const cNarrowString& name, cPoint& out) const
{
    return readChild(firstChild(name), out, [](const cTextNode& n) { return n.valueVector2(); });
}

bool cTextDocument::getChildInt64(const cNarrowString& name, int64_t& out) const
{
    return readChild(firstChild(name), out, [](const cTextNode& n) { return n.valueInt64(); });
}

bool cTextDocument::getChildDouble(const cNarrowString& name, double& out) const
{
    return readChild(firstChild(name), out, [](const cTextNode& n) { return n.valueDouble(); });
}

bool cTextDocument::getChildFloat(const cNarrowString& name, float& out) const
{
    return readChild(firstChild(name), out, [](const cTextNode& n) { return n.valueFloat(); });
}

bool cTextDocument::getChildULong(const cNarrowString& name, uint32_t& out) const
{
    return readChild(firstChild(name), out, [](const cTextNode& n) { return n.valueULong(); });
}

bool cTextDocument::getChildLong(const cNarrowString& name, int32_t& out) const
{
    return readChild(firstChild(name), out, [](const cTextNode& n) { return n.valueLong(); });
}

bool cTextDocument::getChildInt(const cNarrowString& name, int32_t& out) const
{
    return readChild(firstChild(name), out, [](const cTextNode& n) { return n.valueInt(); });
}

bool cTextDocument::getChildText(const cNarrowString& name, cWideString& out) const
{
    return readChild(firstChild(name), out, [](const cTextNode& n) { return n.value(); });
}

bool cTextDocument::getChildTextNarrow(const cNarrowString& name, cNarrowString& out) const
{
    return readChild(firstChild(name), out, [](const cTextNode& n) { return n.valueNarrow(); });
}

cNarrowString cTextDocument::valueNarrow() const
{
    return m_value.toNarrow();
}

float cTextDocument::valueFloat() const
{
    float value = 0.0f;
    m_value.toFloat(value);
    return value;
}

// valueDouble, valueLong, valueULong and valueInt64 go through extractNumber, while valueFloat,
// valueInt and valueBool use cWideString's own conversions, starting from 0 or false.
double cTextDocument::valueDouble() const
{
    return extractNumber<double>(m_value);
}

int32_t cTextDocument::valueInt() const
{
    int32_t value = 0;
    m_value.toInt(value);
    return value;
}

int32_t cTextDocument::valueLong() const
{
    return extractNumber<int32_t>(m_value);
}

uint32_t cTextDocument::valueULong() const
{
    return extractNumber<uint32_t>(m_value);
}

int64_t cTextDocument::valueInt64() const
{
    return extractNumber<int64_t>(m_value);
}

cPoint cTextDocument::valueVector2() const
{
    cPoint value;
    stringToVector2(value, m_value);
    return value;
}

cTextColor cTextDocument::valueColor() const
{
    // The text is a decimal number with alpha in the top byte, then red, green and blue. Example:
    // 2164195328 is 0x80FF0000, which gives the channels 1, 0 and 0 and an alpha of 128/255, about
    // 0.502.
    const uint32_t argb = extractNumber<uint32_t>(m_value);
    const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) * (1.0f / 255.0f); };
    return {channel(16), channel(8), channel(0), channel(24)};
}

bool cTextDocument::valueBool() const
{
    bool value = false;
    m_value.toBool(value);
    return value;
}

const cTextAttributes::const_iterator* cTextDocument::attributeAt(uint32_t index) const
{
    if (index >= m_attributes.size())
        return nullptr;
    // The iterator is stored in the mutable m_attributeCursor and a pointer to it is returned, so
    // the next call on the same node changes what an earlier result points at. Each call walks
    // index steps from the start.
    m_attributeCursor = std::next(m_attributes.begin(), index);
    return &m_attributeCursor;
}

void cTextDocument::getAttribute(cWideString& out, const wchar_t* name) const
{
    getAttribute(out, cWideString(name));
}

void cTextDocument::getAttribute(cWideString& out, const cWideString& name) const
{
    const auto it = m_attributes.find(name);
    out = it == m_attributes.end() ? cWideString() : it->second;
}

uint32_t cTextDocument::countChildren(const cNarrowString& name) const
{
    return static_cast<uint32_t>(m_children.count(name));
}
