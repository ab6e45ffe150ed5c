#pragma once
// The read interface of an XML document and of every node in its tree:
// children by element name, attributes by name, and the node's own text read
// as one of several types.
#include "engine/base/cPoint.h"
#include "engine/base/cString.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>

class cTextNode;

using cTextAttributes = std::map<cWideString, cWideString>;
// Children by narrow element name; equal names keep document order.
using cTextChildren = std::multimap<cNarrowString, cTextNode*>;
using cTextNodeList = std::list<cTextNode*>;
// Red, green, blue, alpha, each 0 to 1.
using cTextColor = std::array<float, 4>;

class cTextNode {
public:
    // Every child of that name whose attributes hold every entry of the filter.
    virtual void findChildrenWith(const cNarrowString& name, const cTextAttributes& filter,
                                  cTextNodeList& out) const = 0;
    virtual uint32_t findChildren(const cNarrowString& name, cTextNodeList& out) const = 0;
    virtual bool findChild(const cNarrowString& name, cTextNode*& out) const = 0;
    // By position in name order; the name is copied when one is given.
    virtual bool childAt(uint32_t index, cTextNode*& out, cNarrowString* name) const = 0;

    // The first child's value as the type; the output is untouched without one.
    virtual bool getChildBool(const cNarrowString& name, bool& out) const = 0;
    virtual bool getChildColor(const cNarrowString& name, cTextColor& out) const = 0;
    virtual bool getChildVector2(const cNarrowString& name, cPoint& out) const = 0;
    virtual bool getChildInt64(const cNarrowString& name, int64_t& out) const = 0;
    virtual bool getChildDouble(const cNarrowString& name, double& out) const = 0;
    virtual bool getChildFloat(const cNarrowString& name, float& out) const = 0;
    virtual bool getChildULong(const cNarrowString& name, uint32_t& out) const = 0;
    virtual bool getChildLong(const cNarrowString& name, int32_t& out) const = 0;
    virtual bool getChildInt(const cNarrowString& name, int32_t& out) const = 0;
    virtual bool getChildText(const cNarrowString& name, cWideString& out) const = 0;
    virtual bool getChildTextNarrow(const cNarrowString& name, cNarrowString& out) const = 0;

    virtual cTextChildren::const_iterator childrenBegin() const = 0;

    // The node's text; a text without a number reads as zero.
    virtual cNarrowString valueNarrow() const = 0;
    virtual cWideString value() const = 0;
    virtual float valueFloat() const = 0;
    virtual double valueDouble() const = 0;
    virtual int32_t valueInt() const = 0;
    virtual int32_t valueLong() const = 0;
    virtual uint32_t valueULong() const = 0;
    virtual int64_t valueInt64() const = 0;
    virtual cPoint valueVector2() const = 0;
    virtual cTextColor valueColor() const = 0;
    virtual bool valueBool() const = 0;

    // One iterator shared by every call, moved by the next; null past the end.
    virtual const cTextAttributes::const_iterator* attributeAt(uint32_t index) const = 0;
    // An empty text when the node has no attribute of that exact name.
    virtual void getAttribute(cWideString& out, const wchar_t* name) const = 0;
    virtual void getAttribute(cWideString& out, const cWideString& name) const = 0;
    virtual cTextAttributes::const_iterator attributesBegin() const = 0;
    virtual uint32_t countChildren(const cNarrowString& name) const = 0;
    virtual const cTextAttributes& attributes() const = 0;
    virtual uint32_t attributeCount() const = 0;
    virtual uint32_t childCount() const = 0;

    virtual ~cTextNode() = default;
};
