#pragma once
// Reading one configuration value of an INI section or a document node, as the
// widget loaders do: a missing or unreadable value leaves the target unchanged.
#include "engine/core/cPoint.h"
#include "engine/core/cString.h"

#include <cstdint>

class cIniReader;
class cTextNode;

namespace config {

cWideString text(const cIniReader& ini, const cWideString& section, const wchar_t* key);
cWideString text(const cIniReader& ini, const cWideString& section, const cWideString& key);
// A file or picture name: the value made narrow.
cNarrowString name(const cIniReader& ini, const cWideString& section, const wchar_t* key);
void point(cPoint& out, const cIniReader& ini, const cWideString& section, const wchar_t* key);
void point(cPoint& out, const cIniReader& ini, const cWideString& section, const cWideString& key);
void number(float& out, const cIniReader& ini, const cWideString& section, const wchar_t* key);
void number(int32_t& out, const cIniReader& ini, const cWideString& section, const wchar_t* key);
void number(uint32_t& out, const cIniReader& ini, const cWideString& section, const wchar_t* key);
void flag(bool& out, const cIniReader& ini, const cWideString& section, const wchar_t* key);

cWideString text(const cTextNode& node, const char* key);
cNarrowString name(const cTextNode& node, const char* key);

} // namespace config
