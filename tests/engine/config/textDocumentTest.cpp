/*
 * Tests the reader that turns a UTF-16 XML stream into a tree of cTextNode objects whose root is
 * the cTextDocument itself. readXml wraps text in a cTestByteStream and builds a document with
 * group 4. The tests then check the node queries: attributes, children by name and the typed child
 * getters. parseError builds a document from raw bytes and returns the thrown cNarrowString. The
 * tests cover parse failures, text outside ASCII and very deep nesting.
 */
#include "engine/base/errors.h"
#include "engine/config/cTextDocument.h"
#include "engine/files/testByteStream.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<cTextDocument> readXml(const std::string& utf8, bool withMark = true)
{
    // The document is built from the stream at construction, so any parse error is thrown from
    // this call.
    return std::make_unique<cTextDocument>("test.xml", 4,
                                           std::make_unique<cTestByteStream>(utf16Document(utf8, withMark)));
}

std::wstring attribute(const cTextNode& node, const wchar_t* name)
{
    // The preset text shows whether getAttribute wrote anything; a missing name still overwrites
    // it with an empty string.
    cWideString out(L"untouched");
    node.getAttribute(out, name);
    return out.str();
}

// Runs the reader and gives the text it threw, or "" when it did not throw.
std::string parseError(const std::string& bytes)
{
    try {
        // Only the thrown message matters, so the document is discarded at once. The group is 0
        // here.
        cTextDocument doc("bad.xml", 0, std::make_unique<cTestByteStream>(bytes));
    } catch (const cNarrowString& text) {
        return text.str();
    }
    return "";
}

TEST(TextDocument, RootElementIsTheDocument)
{
    const auto doc =
        readXml("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<Level count=\"2\" Name=\"first\"><Room/></Level>");
    EXPECT_EQ(doc->getKind(), resourceDocument);
    EXPECT_EQ(doc->getName().str(), "test.xml");
    EXPECT_EQ(attribute(*doc, L"count"), L"2");
    EXPECT_EQ(attribute(*doc, L"Name"), L"first");
    // Only the attribute named "Name" exists, and lookups match case exactly, so "name" finds
    // nothing.
    EXPECT_EQ(attribute(*doc, L"name"), L"") << "attribute names are case-sensitive";
    EXPECT_EQ(doc->attributeCount(), 2u);
    // The root element is the document node itself, so its own tag name does not appear among its
    // children.
    EXPECT_EQ(doc->countChildren("Level"), 0u) << "the root element's name is not a child";
    ASSERT_EQ(doc->childCount(), 1u);

    cTextNode* room = nullptr;
    cNarrowString name;
    ASSERT_TRUE(doc->childAt(0, room, &name));
    EXPECT_EQ(name.str(), "Room");
    EXPECT_EQ(doc->childrenBegin()->second, room);
    const auto* child = dynamic_cast<cTextDocument*>(room);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getName().str(), "");
    // The child reports the group passed to readXml (4), while its name is empty.
    EXPECT_EQ(child->getGroup(), 4) << "a node takes its parent's group";
    // A leaf returns false from childAt, and the name output may be null.
    EXPECT_FALSE(room->childAt(0, room, nullptr));
    EXPECT_EQ(room->attributeAt(0), nullptr);
}

TEST(TextDocument, SiblingsWithOneNameKeepDocumentOrder)
{
    const auto doc = readXml("<r><b>1</b><a id=\"x\" k=\"1\">2</a><a id=\"y\" k=\"1\">3</a><a id=\"x\">4</a></r>");
    // Three "a" children in a row are counted, and the "b" before them is not.
    EXPECT_EQ(doc->countChildren("a"), 3u);
    EXPECT_EQ(doc->countChildren("c"), 0u);

    cTextNode* first = nullptr;
    ASSERT_TRUE(doc->findChild("a", first));
    EXPECT_EQ(first->value().str(), L"2");
    int32_t number = -1;
    EXPECT_TRUE(doc->getChildInt("a", number));
    EXPECT_EQ(number, 2);
    // On a miss getChildInt returns false and leaves the previous value of 2 in place.
    EXPECT_FALSE(doc->getChildInt("missing", number));
    EXPECT_EQ(number, 2) << "the output is untouched without a child";

    cTextNodeList list;
    EXPECT_EQ(doc->findChildren("a", list), 3u);
    EXPECT_EQ(doc->findChildren("none", list), 0u);
    std::wstring values;
    for (const cTextNode* n : list)
        values += n->value().str();
    EXPECT_EQ(values, L"234");

    cTextNodeList filtered;
    // Only children whose attributes match every listed pair are kept. With id=x alone, the first
    // and last "a" match, so back() is the one holding "4".
    doc->findChildrenWith("a", {{cWideString(L"id"), cWideString(L"x")}}, filtered);
    ASSERT_EQ(filtered.size(), 2u);
    EXPECT_EQ(filtered.back()->value().str(), L"4");
    filtered.clear();
    doc->findChildrenWith("a", {{cWideString(L"id"), cWideString(L"x")}, {cWideString(L"k"), cWideString(L"1")}},
                          filtered);
    ASSERT_EQ(filtered.size(), 1u);
    EXPECT_EQ(filtered.front()->value().str(), L"2");

    // childAt walks the children in name order.
    cNarrowString name;
    cTextNode* node = nullptr;
    // Children are kept sorted by name, so the order is a, a, a, b and index 3 is "b". Index 4 is
    // past the end and fails.
    ASSERT_TRUE(doc->childAt(3, node, &name));
    EXPECT_EQ(name.str(), "b");
    EXPECT_FALSE(doc->childAt(4, node, &name));
}

TEST(TextDocument, TextBetweenChildrenBelongsToTheElement)
{
    const auto doc = readXml("<r>head\r\n  <c>inner</c>\r\n  tail &amp; more</r>");
    // Text around the child is joined into the parent's value. CRLF becomes LF and &amp; is
    // decoded, while the child's own text stays out.
    EXPECT_EQ(doc->value().str(), L"head\n  \n  tail & more");
    cWideString text;
    EXPECT_TRUE(doc->getChildText("c", text));
    EXPECT_EQ(text.str(), L"inner");
}

TEST(TextDocument, AttributeCursorIsSharedAndMoves)
{
    const auto doc = readXml("<r b=\"2\" a=\"1\" c=\"3\"/>");
    // Attributes are kept sorted by name (a, b, c), so index 1 is "b".
    const auto* cursor = doc->attributeAt(1);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ((*cursor)->first.str(), L"b");
    // attributeAt hands back one shared cursor. Moving to index 2 returns the same pointer, and
    // the earlier handle now sees "c".
    EXPECT_EQ(doc->attributeAt(2), cursor);
    EXPECT_EQ((*cursor)->second.str(), L"3");
    EXPECT_EQ(doc->attributeAt(3), nullptr);
    EXPECT_EQ(doc->attributesBegin()->first.str(), L"a");
}

TEST(TextDocument, TypedValues)
{
    struct Case {
        const char* text;
        int32_t asInt;
        int32_t asLong;
        uint32_t asULong;
        int64_t asInt64;
        double asDouble;
        float asFloat;
        bool asBool;
    };
    // Each row gives the text and what every typed getter should yield from it. Leading spaces are
    // skipped and trailing junk is ignored. For example, -7 read unsigned wraps to 4294967289, and
    // 2.5 read as an integer gives 2. 9000000000 gives 0 as int, clamps to 2147483647 as long and
    // 4294967295 as unsigned, and stays exact as int64. Only "1" reads as true.
    const Case cases[] = {
        {"42", 42, 42, 42, 42, 42.0, 42.0f, false},
        {"  -7xyz", -7, -7, 4294967289u, -7, -7.0, -7.0f, false},
        {"1", 1, 1, 1, 1, 1.0, 1.0f, true},
        {"2.5", 2, 2, 2, 2, 2.5, 2.5f, false},
        {"9000000000", 0, 2147483647, 4294967295u, 9000000000, 9e9, 9e9f, false},
        {"none", 0, 0, 0, 0, 0.0, 0.0f, false},
        {"", 0, 0, 0, 0, 0.0, 0.0f, false},
    };
    for (const Case& c : cases) {
        const auto doc = readXml(std::string("<r><v>") + c.text + "</v></r>");
        int32_t i = -1, l = -1;
        uint32_t ul = 1;
        int64_t i64 = -1;
        double d = -1;
        float f = -1;
        // Each output starts on a value other than the expected one, so a getter that writes
        // nothing fails the check.
        bool b = !c.asBool;
        ASSERT_TRUE(doc->getChildInt("v", i) && doc->getChildLong("v", l) && doc->getChildULong("v", ul) &&
                    doc->getChildInt64("v", i64) && doc->getChildDouble("v", d) && doc->getChildFloat("v", f) &&
                    doc->getChildBool("v", b));
        EXPECT_EQ(i, c.asInt) << c.text;
        EXPECT_EQ(l, c.asLong) << c.text;
        EXPECT_EQ(ul, c.asULong) << c.text;
        EXPECT_EQ(i64, c.asInt64) << c.text;
        EXPECT_DOUBLE_EQ(d, c.asDouble) << c.text;
        EXPECT_FLOAT_EQ(f, c.asFloat) << c.text;
        EXPECT_EQ(b, c.asBool) << c.text;
    }

    const auto doc =
        readXml("<r><p>1.5,-2</p><grey>4286611584</grey><red>4294901760</red><bad>x</bad><name>Łódź</name></r>");
    cPoint p;
    ASSERT_TRUE(doc->getChildVector2("p", p));
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, -2.0f);
    cTextColor color{};
    ASSERT_TRUE(doc->getChildColor("grey", color));
    EXPECT_EQ(color, (cTextColor{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f}));
    ASSERT_TRUE(doc->getChildColor("red", color));
    EXPECT_EQ(color, (cTextColor{1.0f, 0.0f, 0.0f, 1.0f}));
    // Text that is not a number still succeeds, with every channel set to zero.
    ASSERT_TRUE(doc->getChildColor("bad", color));
    EXPECT_EQ(color, (cTextColor{0, 0, 0, 0}));
    cNarrowString narrow;
    ASSERT_TRUE(doc->getChildTextNarrow("name", narrow));
    EXPECT_EQ(narrow.str(), "Łódź");
}

TEST(TextDocument, NamesAndTextOutsideAsciiAndLongNames)
{
    const std::string longName(300, 'n');
    // The document is produced with withMark set to false. Attribute names, element names and
    // values use Cyrillic, Polish and an emoji outside the basic plane.
    const auto doc =
        readXml("<r ключ=\"значение 😀\"><Żółw>x</Żółw><" + longName + ">long</" + longName + "></r>", false);
    EXPECT_EQ(attribute(*doc, L"ключ"), L"значение 😀");
    EXPECT_EQ(doc->countChildren("Żółw"), 1u);
    cWideString text;
    ASSERT_TRUE(doc->getChildText(cNarrowString(longName), text)) << "a long element name is kept whole";
    EXPECT_EQ(text.str(), L"long");
    // A 255-character prefix of the 300-character name finds nothing, which shows the name is not
    // cut short.
    EXPECT_FALSE(doc->getChildText(cNarrowString(longName.substr(0, 255)), text));
}

TEST(TextDocument, MalformedFilesThrowTheParserMessageWithPositionAndFile)
{
    struct Case {
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {utf16Document("<r>\r\n  <a></b>\r\n</r>"), "mismatched tag line 2 char 7"},
        {utf16Document("<r>"), "no element found line 1 char 4"},
        {utf16Document(""), "no element found line 1 char 1"},
        {"", "no element found line 1 char 0"},
        {"<r a=\"1\"/>", "not well-formed (invalid token) line 1 char 0"},
        {utf16Document("<r/><r/>"), "junk after document element line 1 char 5"},
        {utf16Document("<r a=\"1\" a=\"2\"/>"), "duplicate attribute line 1 char 10"},
    };
    // The parser counts the byte-order mark as a column of the first line.
    for (const Case& c : cases) {
        // The error call stack is set beforehand so the next check proves that a failed parse
        // replaced it with the message.
        getErrorCallStack() = cNarrowString("before");
        const std::string message = c.message + std::string(" in \"bad.xml\"");
        // Every message ends with the file name given to the constructor, in quotes.
        EXPECT_EQ(parseError(c.bytes), message);
        EXPECT_EQ(getErrorCallStack().str(), message);
    }
}

TEST(TextDocument, DeepNestingIsReadAndFreed)
{
    // At 200000 levels, a reader or destructor that recursed per level would risk the stack. The
    // test needs both reading and freeing to finish.
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    text += "deep";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    auto doc = std::make_unique<cTextDocument>("deep.xml", 0, std::make_unique<cTestByteStream>(utf16Document(text)));
    const cTextNode* node = doc.get();
    for (int i = 1; i < depth; ++i) {
        cTextNode* next = nullptr;
        ASSERT_TRUE(node->findChild("a", next));
        node = next;
    }
    EXPECT_EQ(node->value().str(), L"deep");
    doc.reset();

    // A failure after many nodes were made frees them as well.
    EXPECT_EQ(parseError(utf16Document(text.substr(0, text.size() - 4))),
              "no element found line 1 char 1400001 in \"bad.xml\"");
}

} // namespace
