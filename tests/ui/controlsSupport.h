#pragma once
// Small helpers of the control tests: INI documents made from text.
#include "engine/core/cIniFile.h"
#include "engine/core/fileManagerFixture.h"
#include "engine/core/testByteStream.h"

#include <memory>
#include <string>

namespace controlstest {

// An INI document read from the UTF-16 bytes of its lines.
inline std::unique_ptr<cIniFile> iniText(const std::string& lines)
{
    return std::make_unique<cIniFile>(cNarrowString("test.ini"), 0, new cTestByteStream(filetest::iniBytes(lines)));
}

} // namespace controlstest
