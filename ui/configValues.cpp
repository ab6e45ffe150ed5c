/*
 * Readers that fetch one key's text from an INI section or one child's text from a document node,
 * then convert it. Each form goes through a text overload that fills an empty cWideString, so each
 * conversion works on the raw string the reader gave. The converters write their result into the
 * caller's variable, and what they return is not used.
 */
#include "ui/configValues.h"

#include "engine/core/cIniReader.h"
#include "engine/core/cTextNode.h"
#include "engine/core/conversions.h"

namespace config {

cWideString text(const cIniReader& ini, const cWideString& section, const cWideString& key)
{
    cWideString out;
    ini.value(out, section, key);
    return out;
}

cWideString text(const cIniReader& ini, const cWideString& section, const wchar_t* key)
{
    // The wchar_t* forms build a cWideString key and forward to it, so the lookup is in one place.
    return text(ini, section, cWideString(key));
}

cNarrowString name(const cIniReader& ini, const cWideString& section, const wchar_t* key)
{
    // A name is that same text made narrow, used for file and picture names.
    return text(ini, section, key).toNarrow();
}

void point(cPoint& out, const cIniReader& ini, const cWideString& section, const cWideString& key)
{
    // stringToVector2 parses the text into out.
    stringToVector2(out, text(ini, section, key));
}

void point(cPoint& out, const cIniReader& ini, const cWideString& section, const wchar_t* key)
{
    point(out, ini, section, cWideString(key));
}

void number(float& out, const cIniReader& ini, const cWideString& section, const wchar_t* key)
{
    text(ini, section, key).toFloat(out);
}

void number(int32_t& out, const cIniReader& ini, const cWideString& section, const wchar_t* key)
{
    text(ini, section, key).toInt(out);
}

void number(uint32_t& out, const cIniReader& ini, const cWideString& section, const wchar_t* key)
{
    text(ini, section, key).toUInt(out);
}

void flag(bool& out, const cIniReader& ini, const cWideString& section, const wchar_t* key)
{
    text(ini, section, key).toBool(out);
}

cWideString text(const cTextNode& node, const char* key)
{
    cWideString out;
    // The node's child named by key fills out; the child's own text is all that is read.
    node.getChildText(key, out);
    return out;
}

cNarrowString name(const cTextNode& node, const char* key)
{
    return text(node, key).toNarrow();
}

} // namespace config
