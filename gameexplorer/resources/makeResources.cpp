// Build tool: writes the source that carries the library's game-definition
// document (UTF-16LE with a byte-order mark, from the UTF-8 source) and its
// thumbnail (a PNG drawn here) in the sections "__GDF_XML" and "__GDF_THUMBNAIL",
// and its version block in "__VERSION_1". The icon group comes from iconres.
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

bool utf8ToUtf16Le(const std::string& text, Bytes& out)
{
    out = {0xFF, 0xFE};
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<uint8_t>(text[i]);
        uint32_t cp = 0;
        size_t extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1Fu;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0Fu;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07u;
            extra = 3;
        } else
            return false;
        if (i + extra >= text.size() + (extra == 0 ? 1 : 0) && extra)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<uint8_t>(text[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        i += extra + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            const uint32_t hi = 0xD800 | (cp >> 10), lo = 0xDC00 | (cp & 0x3FF);
            out.insert(out.end(), {uint8_t(hi & 0xFF), uint8_t(hi >> 8), uint8_t(lo & 0xFF), uint8_t(lo >> 8)});
        } else {
            out.insert(out.end(), {uint8_t(cp & 0xFF), uint8_t(cp >> 8)});
        }
    }
    return true;
}

void putBigEndian(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void putChunk(Bytes& png, const char* type, const Bytes& data)
{
    putBigEndian(png, static_cast<uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    putBigEndian(png, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A pizza on a warm background: crust, cheese and a few slices of salami.
Bytes drawThumbnail(int size)
{
    Bytes raw;
    const double centre = (size - 1) / 2.0;
    const double toppings[][2] = {{-0.3, -0.25}, {0.3, -0.2}, {0.0, 0.05}, {-0.25, 0.32}, {0.28, 0.3}};
    for (int y = 0; y < size; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < size; ++x) {
            const double dx = (x - centre) / centre, dy = (y - centre) / centre;
            const double r = std::sqrt(dx * dx + dy * dy);
            uint8_t rgb[3] = {uint8_t(120 + 60 * (1 - dy) / 2), 40, 30};
            if (r < 0.9) {
                rgb[0] = 196;
                rgb[1] = 128;
                rgb[2] = 52;
            }
            if (r < 0.78) {
                rgb[0] = 250;
                rgb[1] = 214;
                rgb[2] = 92;
            }
            for (const auto& t : toppings) {
                const double tx = dx - t[0], ty = dy - t[1];
                if (tx * tx + ty * ty < 0.02) {
                    rgb[0] = 190;
                    rgb[1] = 30;
                    rgb[2] = 36;
                }
            }
            raw.insert(raw.end(), rgb, rgb + 3);
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);

    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    putBigEndian(header, static_cast<uint32_t>(size));
    putBigEndian(header, static_cast<uint32_t>(size));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return png;
}

void putLittleEndian(Bytes& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The version block of a library: its key, then the fixed file information
// with file and product version 1,0,0,0, and no string tables.
Bytes versionBlock()
{
    Bytes block;
    putLittleEndian(block, 0, 2); // whole length, set below
    putLittleEndian(block, 52, 2); // the fixed information's size
    putLittleEndian(block, 0, 2); // binary data
    for (const char c : std::string("VS_VERSION_INFO"))
        putLittleEndian(block, static_cast<uint8_t>(c), 2);
    putLittleEndian(block, 0, 2);
    while (block.size() % 4)
        block.push_back(0);
    const uint32_t fixed[] = {
        0xFEEF04BD, // signature
        0x00010000, // structure version
        0x00010000, 0x00000000, // file version 1,0,0,0
        0x00010000, 0x00000000, // product version 1,0,0,0
        0x3F,       0, // flag mask, flags
        0x00040004, // 32-bit Windows
        2, // a library
        0,          0,          0, // subtype, date
    };
    for (const uint32_t word : fixed)
        putLittleEndian(block, word, 4);
    block[0] = static_cast<uint8_t>(block.size());
    block[1] = static_cast<uint8_t>(block.size() >> 8);
    return block;
}

void writeArray(std::ofstream& out, const char* section, const char* name, const Bytes& bytes)
{
    out << "__attribute__((section(\"" << section << "\"), used)) static const unsigned char " << name << "["
        << bytes.size() << "] = {";
    for (size_t i = 0; i < bytes.size(); ++i)
        out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(bytes[i]) << ",";
    out << "\n};\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <definition.xml> <output.cpp>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Bytes xml;
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    if (text.empty() || !utf8ToUtf16Le(text, xml)) {
        std::fprintf(stderr, "%s is empty or not UTF-8\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "// Made by the build from "
        << "the game-definition source; do not edit.\n";
    writeArray(out, "__GDF_XML", "gdfXml", xml);
    writeArray(out, "__GDF_THUMBNAIL", "gdfThumbnail", drawThumbnail(128));
    writeArray(out, "__VERSION_1", "versionBlock", versionBlock());
    out.close();
    return out ? 0 : 1;
}
