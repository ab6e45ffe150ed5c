// Paints PNG pictures from a small drawing script, so that the pictures of the
// sample data stay readable and editable as text. A script holds any number of
// pictures:
//
//   picture Menu/Controls/box.png 64 32     starts a picture (path, width, height)
//   rect X0 Y0 X1 Y1 RRGGBB [AA]             fills [X0, X1) x [Y0, Y1)
//   disc CX CY R RRGGBB [AA]                 fills every pixel centre within R
//   triangle X0 Y0 X1 Y1 X2 Y2 RRGGBB [AA]   fills every pixel centre inside
//   shade X0 Y0 X1 Y1 RRGGBB AA               as rect, blended over what is there
//   copy SOURCE SX SY SW SH DX DY DW DH       draws the part SX SY SW SH of a
//                                            picture already in the output
//                                            folder (painted by an earlier
//                                            script: scripts run in path
//                                            order) scaled into DX DY DW DH,
//                                            over what is there
//   text X Y SIZE RRGGBB ALIGN WORDS...      writes the rest of the line
//   boldtext X Y SIZE RRGGBB ALIGN WORDS...  (UTF-8) in the sans font, SIZE
//                                            pixels high, its baseline at Y;
//                                            ALIGN left, center or right says
//                                            where X is; blended over what is
//                                            there. The fonts come from the
//                                            folder of --fonts FOLDER.
//
// Pictures start transparent; later shapes paint over earlier ones; lines that
// are empty or start with '#' are skipped.
//
// With --missing-only the script paints stand-ins: a picture whose file is
// there already, in any letter case, is left alone, and a new one goes into
// the folders that are there in whatever case they have (the game finds its
// files case-blind, so two spellings of a folder must not both exist).
#include "tools/pngFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct cCanvas {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    void set(int x, int y, uint32_t rgb, uint32_t alpha)
    {
        tools::setPixel(rgba, width, height, x, y, rgb, static_cast<uint8_t>(alpha));
    }

    // Source over destination.
    void blend(int x, int y, const uint8_t* source)
    {
        if (x < 0 || y < 0 || x >= width || y >= height || source[3] == 0)
            return;
        uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
        const uint32_t a = source[3];
        const uint32_t under = p[3] * (255 - a) / 255;
        const uint32_t out = a + under;
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<uint8_t>((source[c] * a + p[c] * under) / out);
        p[3] = static_cast<uint8_t>(out);
    }
};

struct cSourcePicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The colour word and the optional alpha that end every shape line.
bool readColor(std::istringstream& in, uint32_t& rgb, uint32_t& alpha)
{
    std::string hex;
    if (!(in >> hex) || hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    rgb = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
    alpha = 255;
    int a = 0;
    if (in >> a)
        alpha = static_cast<uint32_t>(std::clamp(a, 0, 255));
    return true;
}

float edge(float ax, float ay, float bx, float by, float px, float py)
{
    return (bx - ax) * (py - ay) - (px - ax) * (by - ay);
}

std::filesystem::path resolveCaseBlind(const std::filesystem::path& folder, const std::string& relative, bool& found);

// The pictures that copy lines read, each decoded once.
const cSourcePicture* sourcePicture(const std::filesystem::path& folder, const std::string& relative)
{
    static std::map<std::string, cSourcePicture> loaded;
    const auto known = loaded.find(relative);
    if (known != loaded.end())
        return known->second.width > 0 ? &known->second : nullptr;
    cSourcePicture& picture = loaded[relative];
    bool found = false;
    const std::filesystem::path path = resolveCaseBlind(folder, relative, found);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!found || !png_image_begin_read_from_file(&image, path.string().c_str()))
        return nullptr;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(pixels);
    return &picture;
}

bool copyPart(std::istringstream& in, cCanvas& canvas, const std::filesystem::path& folder)
{
    std::string source;
    int sx, sy, sw, sh, dx, dy, dw, dh;
    if (!(in >> source >> sx >> sy >> sw >> sh >> dx >> dy >> dw >> dh) || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 ||
        dw > 4096 || dh > 4096)
        return false;
    const cSourcePicture* picture = sourcePicture(folder, source);
    if (!picture) {
        std::cerr << "paintpng: cannot read the picture " << source << "\n";
        return false;
    }
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            const int px = sx + static_cast<int>((static_cast<int64_t>(x) * sw) / dw);
            const int py = sy + static_cast<int>((static_cast<int64_t>(y) * sh) / dh);
            if (px < 0 || py < 0 || px >= picture->width || py >= picture->height)
                continue;
            canvas.blend(dx + x, dy + y, &picture->rgba[static_cast<size_t>((py * picture->width + px) * 4)]);
        }
    return true;
}

std::filesystem::path fontFolder = "/usr/share/fonts/truetype/dejavu";

// One face per font file for the whole run; null when it cannot be opened.
FT_Face fontFace(const std::string& file)
{
    static FT_Library library = nullptr;
    static std::map<std::string, FT_Face> faces;
    const auto known = faces.find(file);
    if (known != faces.end())
        return known->second;
    FT_Face& face = faces[file];
    if (!library && FT_Init_FreeType(&library))
        return nullptr;
    if (FT_New_Face(library, (fontFolder / file).string().c_str(), 0, &face)) {
        std::cerr << "paintpng: cannot open the font " << (fontFolder / file) << "\n";
        face = nullptr;
    }
    return face;
}

std::vector<uint32_t> decodeUtf8(const std::string& text)
{
    std::vector<uint32_t> codes;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + static_cast<size_t>(k) < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        codes.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return codes;
}

bool paintText(std::istringstream& in, cCanvas& canvas, bool bold)
{
    int x = 0, y = 0, size = 0;
    uint32_t rgb = 0, alpha = 255;
    std::string hex, align, words;
    if (!(in >> x >> y >> size >> hex >> align) || size < 4 || size > 256)
        return false;
    std::istringstream colour(hex);
    if (!readColor(colour, rgb, alpha) || (align != "left" && align != "center" && align != "right"))
        return false;
    std::getline(in >> std::ws, words);
    FT_Face face = fontFace(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)))
        return false;
    const std::vector<uint32_t> codes = decodeUtf8(words);
    int width = 0;
    for (uint32_t code : codes)
        if (!FT_Load_Char(face, code, FT_LOAD_DEFAULT))
            width += static_cast<int>((face->glyph->advance.x + 32) >> 6);
    int penX = align == "left" ? x : align == "center" ? x - width / 2 : x - width;
    for (uint32_t code : codes) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER))
            continue;
        const FT_GlyphSlot slot = face->glyph;
        for (int row = 0; row < static_cast<int>(slot->bitmap.rows); ++row)
            for (int col = 0; col < static_cast<int>(slot->bitmap.width); ++col) {
                const uint8_t coverage = slot->bitmap.buffer[row * slot->bitmap.pitch + col];
                const uint8_t pixel[4] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                          static_cast<uint8_t>(rgb), static_cast<uint8_t>(coverage * alpha / 255)};
                canvas.blend(penX + slot->bitmap_left + col, y - slot->bitmap_top + row, pixel);
            }
        penX += static_cast<int>((slot->advance.x + 32) >> 6);
    }
    return true;
}

bool paintLine(const std::string& command, std::istringstream& in, cCanvas& canvas, const std::filesystem::path& folder)
{
    if (command == "copy")
        return copyPart(in, canvas, folder);
    if (command == "text" || command == "boldtext")
        return paintText(in, canvas, command == "boldtext");
    uint32_t rgb = 0, alpha = 0;
    if (command == "rect") {
        int x0, y0, x1, y1;
        if (!(in >> x0 >> y0 >> x1 >> y1) || !readColor(in, rgb, alpha))
            return false;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                canvas.set(x, y, rgb, alpha);
        return true;
    }
    if (command == "shade") {
        int x0, y0, x1, y1;
        if (!(in >> x0 >> y0 >> x1 >> y1) || !readColor(in, rgb, alpha))
            return false;
        const uint8_t colour[4] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                   static_cast<uint8_t>(rgb), static_cast<uint8_t>(alpha)};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                canvas.blend(x, y, colour);
        return true;
    }
    if (command == "disc") {
        float cx, cy, r;
        if (!(in >> cx >> cy >> r) || !readColor(in, rgb, alpha))
            return false;
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
                if (dx * dx + dy * dy <= r * r)
                    canvas.set(x, y, rgb, alpha);
            }
        return true;
    }
    if (command == "triangle") {
        float p[6];
        for (float& v : p)
            if (!(in >> v))
                return false;
        if (!readColor(in, rgb, alpha))
            return false;
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float e0 = edge(p[0], p[1], p[2], p[3], px, py);
                const float e1 = edge(p[2], p[3], p[4], p[5], px, py);
                const float e2 = edge(p[4], p[5], p[0], p[1], px, py);
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
                    canvas.set(x, y, rgb, alpha);
            }
        return true;
    }
    return false;
}

// The path below folder with each existing part in the case it has on disk;
// sets found when the whole path exists.
std::filesystem::path resolveCaseBlind(const std::filesystem::path& folder, const std::string& relative, bool& found)
{
    std::filesystem::path path = folder;
    found = true;
    for (const auto& part : std::filesystem::path(relative)) {
        std::string wanted = part.string();
        std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return std::tolower(c); });
        bool matched = false;
        std::error_code error;
        if (found && std::filesystem::is_directory(path, error))
            for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
                std::string name = entry.path().filename().string();
                std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
                if (name == wanted) {
                    path = entry.path();
                    matched = true;
                    break;
                }
            }
        if (!matched) {
            path /= part;
            found = false;
        }
    }
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--fonts") {
        fontFolder = argv[2];
        argv += 2;
        argc -= 2;
    }
    const bool missingOnly = argc == 4 && std::string(argv[1]) == "--missing-only";
    if (missingOnly) {
        ++argv;
        --argc;
    }
    if (argc != 3) {
        std::cerr << "usage: paintpng [--fonts FOLDER] [--missing-only] SCRIPT OUTPUT_FOLDER\n";
        return 2;
    }
    std::ifstream script(argv[1]);
    if (!script) {
        std::cerr << "paintpng: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::filesystem::path folder = argv[2];
    std::vector<cCanvas> pictures;
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        std::istringstream in(line);
        std::string command;
        if (!(in >> command) || command[0] == '#')
            continue;
        bool ok = false;
        if (command == "picture") {
            cCanvas canvas;
            ok = static_cast<bool>(in >> canvas.path >> canvas.width >> canvas.height) && canvas.width > 0 &&
                 canvas.height > 0 && canvas.width <= 4096 && canvas.height <= 4096;
            if (ok) {
                canvas.rgba.assign(static_cast<size_t>(canvas.width * canvas.height * 4), 0);
                pictures.push_back(std::move(canvas));
            }
        } else if (!pictures.empty()) {
            ok = paintLine(command, in, pictures.back(), folder);
        }
        if (!ok) {
            std::cerr << argv[1] << ":" << number << ": cannot read \"" << line << "\"\n";
            return 1;
        }
    }
    for (const cCanvas& canvas : pictures) {
        std::filesystem::path target = folder / canvas.path;
        if (missingOnly) {
            bool found = false;
            target = resolveCaseBlind(folder, canvas.path, found);
            if (found)
                continue;
        }
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        if (!tools::writePngFile(target, canvas.rgba, canvas.width, canvas.height)) {
            std::cerr << "paintpng: cannot write " << target << "\n";
            return 1;
        }
    }
    return 0;
}
