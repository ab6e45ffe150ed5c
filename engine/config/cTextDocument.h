/*
 * Every node of the tree is a cTextDocument. The document itself is built from a name and a group,
 * and each node below it comes from the private group-only constructor that the friend parser
 * uses. The parser fills each node's attributes, children and text, and the node then answers the
 * whole cTextNode read interface from those three members alone. Because children sit in a
 * multimap keyed by element name, every lookup by name or by position follows name order. Copying
 * is deleted, so no two documents ever hold the same raw child pointers.
 */
#pragma once
// An XML document parsed from UTF-16 text into a tree of nodes. The document
// is the root node: the root element's attributes and text are its own, and
// the root element's name is not kept.
#include "engine/config/cTextNode.h"
#include "engine/files/cStream.h"
#include "engine/resources/cResource.h"

#include <memory>

class cTextDocument : public cTextNode, public cResource {
public:
    // Reads and parses the named file through the file manager.
    cTextDocument(const cNarrowString& name, int32_t group);
    // Reads and parses an open stream, closed once read.
    cTextDocument(const cNarrowString& name, int32_t group, std::unique_ptr<cStream> stream);
    ~cTextDocument() override;

    cTextDocument(const cTextDocument&) = delete;
    cTextDocument& operator=(const cTextDocument&) = delete;

    // Tells the resource side which kind of resource this is, apart from INI and other resources.
    int32_t getKind() const override { return resourceDocument; }

    void findChildrenWith(const cNarrowString& name, const cTextAttributes& filter, cTextNodeList& out) const override;
    uint32_t findChildren(const cNarrowString& name, cTextNodeList& out) const override;
    bool findChild(const cNarrowString& name, cTextNode*& out) const override;
    bool childAt(uint32_t index, cTextNode*& out, cNarrowString* name) const override;

    bool getChildBool(const cNarrowString& name, bool& out) const override;
    bool getChildColor(const cNarrowString& name, cTextColor& out) const override;
    bool getChildVector2(const cNarrowString& name, cPoint& out) const override;
    bool getChildInt64(const cNarrowString& name, int64_t& out) const override;
    bool getChildDouble(const cNarrowString& name, double& out) const override;
    bool getChildFloat(const cNarrowString& name, float& out) const override;
    bool getChildULong(const cNarrowString& name, uint32_t& out) const override;
    bool getChildLong(const cNarrowString& name, int32_t& out) const override;
    bool getChildInt(const cNarrowString& name, int32_t& out) const override;
    bool getChildText(const cNarrowString& name, cWideString& out) const override;
    bool getChildTextNarrow(const cNarrowString& name, cNarrowString& out) const override;

    // There is only a begin, so a walk over the children is bounded by childCount.
    cTextChildren::const_iterator childrenBegin() const override { return m_children.begin(); }

    cNarrowString valueNarrow() const override;
    // Returns the node's text by value, never a reference into the node.
    cWideString value() const override { return m_value; }
    float valueFloat() const override;
    double valueDouble() const override;
    int32_t valueInt() const override;
    // Has the same 32-bit signed width as valueInt.
    int32_t valueLong() const override;
    uint32_t valueULong() const override;
    int64_t valueInt64() const override;
    cPoint valueVector2() const override;
    cTextColor valueColor() const override;
    bool valueBool() const override;

    const cTextAttributes::const_iterator* attributeAt(uint32_t index) const override;
    void getAttribute(cWideString& out, const wchar_t* name) const override;
    void getAttribute(cWideString& out, const cWideString& name) const override;
    cTextAttributes::const_iterator attributesBegin() const override { return m_attributes.begin(); }
    uint32_t countChildren(const cNarrowString& name) const override;
    const cTextAttributes& attributes() const override { return m_attributes; }
    // The map's size is narrowed to uint32_t to match the interface.
    uint32_t attributeCount() const override { return static_cast<uint32_t>(m_attributes.size()); }
    uint32_t childCount() const override { return static_cast<uint32_t>(m_children.size()); }

private:
    // The parser needs the private constructor and parse to build nodes below the document.
    friend class cTextDocumentParser;

    // A node below the document: no name, the parent's group.
    explicit cTextDocument(int32_t group);
    void parse(std::unique_ptr<cStream> stream);
    void deleteChildren();
    // Typed as cTextDocument because every node below the document is one.
    const cTextDocument* firstChild(const cNarrowString& name) const;

    // Keyed by wide name, so attributeAt's index counts attributes in name order, not in the order
    // they were written.
    cTextAttributes m_attributes;
    cTextChildren m_children;
    cWideString m_value;
    // Mutable so that the const attributeAt can keep its position between calls.
    mutable cTextAttributes::const_iterator m_attributeCursor;
};
