#pragma once
// Small helpers of the widget tests: INI sections made from text in memory.
#include "engine/config/cIniFile.h"
#include "engine/files/testByteStream.h"
#include "engine/storage/fileManagerFixture.h"

#include <memory>
#include <string>

namespace uitest {

// An INI file read from UTF-8 lines, as the sample data tool would write it.
inline std::unique_ptr<cIniFile> iniOf(const std::string& lines)
{
    return std::make_unique<cIniFile>("test.ini", 1, std::make_unique<cTestByteStream>(filetest::iniBytes(lines)));
}

} // namespace uitest
