// Renders a TrueType font with FreeType into a bitmap font: a metrics file
// (".vnf": glyph rectangles, advances, drawing offsets and kerning, each a
// fraction of the picture's size) and its picture as a PNG, white glyphs
// on a transparent background.
//
// usage: vnfmake [--caps-top] [--outline N] [--whole-stems] FONT_FILE PIXEL_SIZE OUT.vnf OUT.png [ascii] [latin1]
//        [cp1250]
//
// With --outline each glyph gets a dark rim N pixels wide, so that a tinted
// text stays readable on any picture behind it; the letters stand N pixels
// further apart, so that no rim covers the letter before it.
// The drawing offsets count from the font's ascender; with --caps-top they
// count from the top of the capitals instead, so that a caption centred by
// its first letter sits in the middle of a button (the glyph picture and its
// rectangles stay the same).
// With --whole-stems FreeType's own hinter puts every upright stroke on whole
// pixels: at small sizes the font's hints leave the thin stem of an "i" or
// an "I" spread over two columns at part strength, which reads grey and soft.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "tools/pngFile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

// The upper half of code page 1250 (Central European letters and signs).
const uint16_t codePage1250[] = {
    0x20AC, 0x201A, 0x201E, 0x2026, 0x2020, 0x2021, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, 0x2018,
    0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0,
    0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE,
    0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D,
    0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118,
    0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158,
    0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107,
    0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

struct cRendered {
    uint16_t code = 0;
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
    // With a rim: the glyph's own coverage; coverage is then the rim's.
    std::vector<uint8_t> rimFill;
    int x = 0;
    int y = 0;
};

class cBytes {
public:
    void u16(uint16_t v)
    {
        m_bytes.push_back(static_cast<char>(v & 0xFF));
        m_bytes.push_back(static_cast<char>(v >> 8));
    }
    void f32(float f)
    {
        const uint32_t v = std::bit_cast<uint32_t>(f);
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void raw(const char* bytes, size_t size) { m_bytes.append(bytes, size); }
    const std::string& str() const { return m_bytes; }

private:
    std::string m_bytes;
};

std::set<uint16_t> characterSet(const std::vector<std::string>& names)
{
    std::set<uint16_t> codes;
    for (const std::string& name : names) {
        if (name == "ascii") {
            for (uint16_t c = 32; c < 127; ++c)
                codes.insert(c);
        } else if (name == "latin1") {
            for (uint16_t c = 160; c < 256; ++c)
                codes.insert(c);
        } else if (name == "cp1250") {
            codes.insert(std::begin(codePage1250), std::end(codePage1250));
        } else {
            throw std::runtime_error("unknown character set " + name);
        }
    }
    return codes;
}

// Grows the glyph by the rim on every side; the rim's strength is the most
// coverage within its reach. The fill comes out in rimFill, the rim in coverage.
void addRim(cRendered& g, int rim)
{
    const int w = g.width + 2 * rim, h = g.rows + 2 * rim;
    std::vector<uint8_t> fill(static_cast<size_t>(w * h), 0), grown(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < g.rows; ++y)
        for (int x = 0; x < g.width; ++x)
            fill[static_cast<size_t>((y + rim) * w + x + rim)] = g.coverage[static_cast<size_t>(y * g.width + x)];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t most = 0;
            for (int dy = -rim; dy <= rim; ++dy)
                for (int dx = -rim; dx <= rim; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx >= 0 && sy >= 0 && sx < w && sy < h && dx * dx + dy * dy <= rim * rim + rim)
                        most = std::max(most, fill[static_cast<size_t>(sy * w + sx)]);
                }
            grown[static_cast<size_t>(y * w + x)] = most;
        }
    g.rimFill = std::move(fill);
    g.coverage = std::move(grown);
    g.width = w;
    g.rows = h;
    g.left -= rim;
    g.top += rim;
}

// Shelves of glyphs, one pixel apart; false when they do not fit the height.
bool pack(std::vector<cRendered>& glyphs, int width, int& height)
{
    int x = 1, y = 1, shelf = 0;
    for (cRendered& g : glyphs) {
        if (g.width + 2 > width)
            return false;
        if (x + g.width + 1 > width) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + 1;
        shelf = std::max(shelf, g.rows);
    }
    height = y + shelf + 1;
    return true;
}

int run(int argc, char** argv)
{
    bool capsTop = false;
    bool wholeStems = false;
    int outline = 0;
    while (argc > 1 && std::string(argv[1]).rfind("--", 0) == 0) {
        const std::string option = argv[1];
        if (option == "--caps-top") {
            capsTop = true;
        } else if (option == "--whole-stems") {
            wholeStems = true;
        } else if (option == "--outline" && argc > 2) {
            outline = std::atoi(argv[2]);
            ++argv;
            --argc;
        } else {
            break;
        }
        ++argv;
        --argc;
    }
    if (outline < 0 || outline > 8) {
        std::cerr << "vnfmake: the outline must be 0 to 8 pixels\n";
        return 2;
    }
    if (argc < 5) {
        std::cerr << "usage: vnfmake [--caps-top] [--outline N] [--whole-stems] FONT_FILE PIXEL_SIZE OUT.vnf OUT.png "
                     "[ascii] [latin1] [cp1250]\n";
        return 2;
    }
    const int pixelSize = std::atoi(argv[2]);
    if (pixelSize < 4 || pixelSize > 256) {
        std::cerr << "vnfmake: pixel size must be 4 to 256\n";
        return 2;
    }
    std::vector<std::string> sets(argv + 5, argv + argc);
    if (sets.empty())
        sets = {"ascii", "latin1", "cp1250"};
    const std::set<uint16_t> codes = characterSet(sets);

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face) ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize))) {
        std::cerr << "vnfmake: cannot open font " << argv[1] << "\n";
        return 1;
    }
    const FT_Int32 loadFlags = FT_LOAD_RENDER | (wholeStems ? FT_LOAD_FORCE_AUTOHINT : 0);
    int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    // Two pixels above the capitals: the boards' lit top edge wants the
    // letters a touch below the exact middle.
    if (capsTop && !FT_Load_Char(face, 'H', loadFlags))
        ascender = face->glyph->bitmap_top + 2;

    std::vector<cRendered> glyphs;
    for (uint16_t code : codes) {
        if (code != 32 && FT_Get_Char_Index(face, code) == 0)
            continue;
        if (FT_Load_Char(face, code, loadFlags))
            continue;
        const FT_GlyphSlot slot = face->glyph;
        cRendered g;
        g.code = code;
        g.width = static_cast<int>(slot->bitmap.width);
        g.rows = static_cast<int>(slot->bitmap.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x)
                g.coverage.push_back(slot->bitmap.buffer[y * slot->bitmap.pitch + x]);
        if (outline > 0 && g.width > 0 && g.rows > 0)
            addRim(g, outline);
        // Each glyph is drawn over the one before it: a rim wider than the gap
        // between two letters would eat into the earlier letter.
        if (outline > 0 && g.advance > 0)
            g.advance += outline;
        glyphs.push_back(std::move(g));
    }

    int width = 64, height = 0;
    while (!pack(glyphs, width, height) || std::bit_ceil(static_cast<unsigned>(height)) > static_cast<unsigned>(width))
        width *= 2;
    height = static_cast<int>(std::bit_ceil(static_cast<unsigned>(height)));

    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (const cRendered& g : glyphs) {
        for (int y = 0; y < g.rows; ++y) {
            for (int x = 0; x < g.width; ++x) {
                uint8_t* p =
                    &rgba[(static_cast<size_t>(g.y + y) * static_cast<size_t>(width) + static_cast<size_t>(g.x + x)) *
                          4];
                const size_t i = static_cast<size_t>(y * g.width + x);
                // A dark rim blended into the white fill: the tint colours the fill only.
                const uint8_t white = g.rimFill.empty() ? 255 : g.rimFill[i];
                p[0] = p[1] = p[2] = static_cast<uint8_t>(24 + (255 - 24) * white / 255);
                p[3] = g.coverage[i];
            }
        }
    }

    const float w = static_cast<float>(width), h = static_cast<float>(height);
    cBytes out;
    out.raw("TFVN", 4);
    out.u16(static_cast<uint16_t>(glyphs.size()));
    for (const cRendered& g : glyphs) {
        out.u16(g.code);
        out.f32(static_cast<float>(g.x) / w);
        out.f32(static_cast<float>(g.y) / h);
        out.f32(static_cast<float>(g.x + g.width) / w);
        out.f32(static_cast<float>(g.y + g.rows) / h);
        out.f32(static_cast<float>(g.advance) / w);
    }
    out.raw("OFFSETS\0", 8);
    for (const cRendered& g : glyphs) {
        out.u16(g.code);
        out.f32(static_cast<float>(g.left) / w);
        out.f32(static_cast<float>(ascender - g.top) / h);
    }
    if (FT_HAS_KERNING(face)) {
        for (const cRendered& a : glyphs) {
            for (const cRendered& b : glyphs) {
                FT_Vector k{};
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a.code), FT_Get_Char_Index(face, b.code),
                                   FT_KERNING_DEFAULT, &k) ||
                    (k.x == 0 && k.y == 0))
                    continue;
                out.u16(a.code);
                out.u16(b.code);
                out.f32(static_cast<float>(k.x) / 64.0f / w);
                out.f32(static_cast<float>(k.y) / 64.0f / h);
            }
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::ofstream metrics(argv[3], std::ios::binary | std::ios::trunc);
    metrics.write(out.str().data(), static_cast<std::streamsize>(out.str().size()));
    if (!metrics.flush()) {
        std::cerr << "vnfmake: cannot write " << argv[3] << "\n";
        return 1;
    }
    if (!tools::writePngFile(argv[4], rgba, width, height)) {
        std::cerr << "vnfmake: cannot write " << argv[4] << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "vnfmake: " << e.what() << "\n";
        return 2;
    }
}
