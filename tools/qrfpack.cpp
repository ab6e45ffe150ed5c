// qrfpack OUT.qrf ROOTDIR [SEED]: packs every file under ROOTDIR by its
// relative path ('/' separators, lower case), in name order, with keys drawn
// from SEED (1 when not given), so the same tree always gives the same pack.
#include "tools/cPackWriter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: qrfpack OUT.qrf ROOTDIR [SEED]\n";
        return 2;
    }
    uint32_t seed = 1;
    if (argc == 4) {
        char* end = nullptr;
        // end points past the parsed digits, so any character after them, as in "12x", makes the
        // seed refused.
        seed = static_cast<uint32_t>(std::strtoul(argv[3], &end, 10));
        if (!end || *end) {
            std::cerr << "qrfpack: the seed must be a number\n";
            return 2;
        }
    }
    const fs::path root = argv[2];
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        std::cerr << "qrfpack: " << root.string() << " is not a folder\n";
        return 1;
    }
    std::vector<fs::path> files;
    // Stepping with increment(error) ends the loop on a read failure instead of throwing; only
    // regular files are kept.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file())
            files.push_back(it->path());
    if (error) {
        std::cerr << "qrfpack: cannot read " << root.string() << "\n";
        return 1;
    }
    std::vector<std::pair<std::string, fs::path>> named;
    // The name is the path below root with '/' separators, so ROOT/Menu/box.png becomes
    // "Menu/box.png".
    for (const fs::path& file : files)
        named.emplace_back(file.lexically_relative(root).generic_string(), file);
    // Sorting by name makes the pack's order independent of the order in which directories are
    // listed.
    std::sort(named.begin(), named.end());

    cPackWriter writer(seed);
    for (const auto& [name, file] : named) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        // Any unreadable file or refused name ends the run before anything is written.
        if (!in || !writer.add(name, contents.str())) {
            std::cerr << "qrfpack: cannot pack " << name << " (unreadable, name too long, or twice in another case)\n";
            return 1;
        }
    }
    // The pack is written only once every file has been added.
    if (!writer.write(argv[1])) {
        std::cerr << "qrfpack: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
