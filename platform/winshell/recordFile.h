#pragma once
// Small readable "key=value" files (UTF-8, one pair a line) for the game list
// and the shortcuts. '%', CR, LF and other control characters in a value are
// written as %XX so that a value always stays on its line. The files are the
// store's: read and written through its open root, never by path.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform::winshell {

using cRecord = std::vector<std::pair<std::wstring, std::wstring>>;

bool writeRecord(const std::filesystem::path& file, const cRecord& record);
// False, with why, when the file cannot be read.
bool readRecord(const std::filesystem::path& file, std::map<std::wstring, std::wstring>& values,
                std::string* why = nullptr);

} // namespace platform::winshell
