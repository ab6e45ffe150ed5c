// Gathers the painted sizes of an icon into an icon group (the layout of an
// icon file, each image kept as PNG), and writes it both as a file and as a
// source that carries it in a named section of the program or library:
//
//   iconres OUT.ico OUT.cpp SECTION ID IMAGE.png...
//
// With an ID above 0 the source also registers the group as the program's
// icon resource of that number.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void putLe(Bytes& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t be32(const Bytes& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s OUT.ico OUT.cpp SECTION ID IMAGE.png...\n", argv[0]);
        return 2;
    }
    const int id = std::atoi(argv[4]);
    std::vector<Bytes> images;
    for (int i = 5; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (png.size() < 24 || png[12] != 'I' || png[13] != 'H' || png[14] != 'D' || png[15] != 'R') {
            std::fprintf(stderr, "%s is not a PNG picture\n", argv[i]);
            return 1;
        }
        const uint32_t width = be32(png, 16);
        const uint32_t height = be32(png, 20);
        if (width != height || width == 0 || width > 256) {
            std::fprintf(stderr, "%s: an icon image is square and at most 256 wide\n", argv[i]);
            return 1;
        }
        images.push_back(std::move(png));
    }

    Bytes group;
    putLe(group, 0, 2);
    putLe(group, 1, 2); // an icon, not a cursor
    putLe(group, static_cast<uint32_t>(images.size()), 2);
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (const Bytes& png : images) {
        const uint32_t side = be32(png, 16);
        group.push_back(static_cast<uint8_t>(side == 256 ? 0 : side));
        group.push_back(static_cast<uint8_t>(side == 256 ? 0 : side));
        group.push_back(0); // no palette
        group.push_back(0);
        putLe(group, 1, 2); // planes
        putLe(group, 32, 2); // bits per pixel
        putLe(group, static_cast<uint32_t>(png.size()), 4);
        putLe(group, offset, 4);
        offset += static_cast<uint32_t>(png.size());
    }
    for (const Bytes& png : images)
        group.insert(group.end(), png.begin(), png.end());

    std::ofstream ico(argv[1], std::ios::binary | std::ios::trunc);
    ico.write(reinterpret_cast<const char*>(group.data()), static_cast<std::streamsize>(group.size()));
    ico.close();

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "// Made by the build from the painted icon; do not edit.\n";
    if (id > 0)
        out << "#include \"platform/window/iconResource.h\"\n\n";
    out << "__attribute__((section(\"" << argv[3] << "\"), used)) static const unsigned char iconGroup[" << group.size()
        << "] = {";
    for (size_t i = 0; i < group.size(); ++i)
        out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(group[i]) << ",";
    out << "\n};\n";
    if (id > 0)
        out << "\nstatic const bool registered = platform::registerIconResource(" << id
            << ", iconGroup, sizeof(iconGroup));\n";
    out.close();
    return ico && out ? 0 : 1;
}
