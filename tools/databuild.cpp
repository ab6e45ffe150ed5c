// Builds the game's data folder from the readable sources under data/:
// text documents become UTF-16LE with a byte-order mark and CRLF line ends
// (the only form the game's INI reader accepts), everything else is copied.
// The folder data/pack/ is not copied: it becomes a pack file of its own;
// data/hearthkey/ is the registration library's and data/icon/ the programs' own, not the game's.
#include "engine/base/utf.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool isTextDocument(const fs::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ini" || ext == ".xml" || ext == ".crv" || ext == ".orp" || ext == ".mgp";
}

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string toUtf16Document(const std::string& utf8)
{
    std::string text;
    text.reserve(utf8.size() + utf8.size() / 16);
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\n' && (i == 0 || utf8[i - 1] != '\r'))
            text.push_back('\r');
        text.push_back(utf8[i]);
    }
    // A UTF-8 byte-order mark in a source would otherwise become a character.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    return std::string("\xFF\xFE", 2) + utf16ToBytes(wideToUtf16(utf8ToWide(text)));
}

bool writeIfChanged(const fs::path& path, const std::string& bytes)
{
    if (fs::exists(path) && readAll(path) == bytes)
        return true;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Converts one source tree into an output tree; returns false on any failure.
bool convertTree(const fs::path& source, const fs::path& output, const std::vector<fs::path>& skip)
{
    bool ok = true;
    for (auto it = fs::recursive_directory_iterator(source); it != fs::recursive_directory_iterator(); ++it) {
        if (std::find(skip.begin(), skip.end(), it->path()) != skip.end()) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file())
            continue;
        const fs::path relative = fs::relative(it->path(), source);
        const std::string bytes = readAll(it->path());
        const std::string converted = isTextDocument(it->path()) ? toUtf16Document(bytes) : bytes;
        if (!writeIfChanged(output / relative, converted)) {
            std::cerr << "databuild: cannot write " << (output / relative) << "\n";
            ok = false;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: databuild SOURCE_DIR DATA_DIR PACK_STAGING_DIR\n";
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path data = argv[2];
    const fs::path staging = argv[3];
    try {
        const fs::path packSource = source / "pack";
        bool ok = convertTree(source, data, {packSource, source / "hearthkey", source / "icon"});
        if (fs::is_directory(packSource))
            ok = convertTree(packSource, staging, {}) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "databuild: " << e.what() << "\n";
        return 1;
    }
}
