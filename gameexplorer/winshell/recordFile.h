#pragma once
// Small readable "key=value" files (UTF-8, one pair a line) for the game list
// and the shortcuts. '%', CR, LF and other control characters in a value are
// written as %XX so that a value always stays on its line. The files are the
// store's: read and written through its open root, never by path.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace winshell {

class cRegistrationStore;

using cRecord = std::vector<std::pair<std::wstring, std::wstring>>;

// Whole or not at all; false, with why, when it is not written.
bool writeRecord(cRegistrationStore& store, const std::filesystem::path& file, const cRecord& record,
                 std::string* why = nullptr);
// False, with why, when the file cannot be read or is no record: empty, or a line
// without "=" or without its end (a file cut short).
bool readRecord(cRegistrationStore& store, const std::filesystem::path& file,
                std::map<std::wstring, std::wstring>& values, std::string* why = nullptr);

} // namespace winshell
