// Writes the save of one player about to play a level (every earlier level
// won, the restaurant as those days left it) as data.ssp in the given folder,
// for a measurement that starts the real program on it:
// writeSave <level 1-50> <folder>.
#include "tests/app/savedGame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: writeSave <level 1-50> <folder>\n", stderr);
        return 2;
    }
    char* end = nullptr;
    const long level = std::strtol(argv[1], &end, 10);
    if (!end || *end || level < 1 || level > 50) {
        std::fputs("writeSave: the level is a number from 1 to 50\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "writeSave: %s is not a folder\n", argv[2]);
        return 1;
    }
    const std::string bytes = scenario::savedAtLevel(static_cast<int32_t>(level), 120);
    if (bytes.empty()) {
        std::fprintf(stderr, "writeSave: the level documents in %s cannot be read\n", scenario::sampleDataFolder);
        return 1;
    }
    std::ofstream file(folder / "data.ssp", std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "writeSave: %s/data.ssp could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
