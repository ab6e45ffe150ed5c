// Writes a coloured copy of a PNG picture: every pixel's colour is multiplied
// by the given colour, its alpha kept. The sample data uses it to make the
// caption fonts of the button states from the white font picture.
//
// usage: tintpng IN.png OUT.png RRGGBB
#include "tools/pngFile.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct cPicture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<uint8_t> rgba;
};

bool readPng(FILE* file, cPicture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&image, file))
        return false;
    image.format = PNG_FORMAT_RGBA;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: tintpng IN.png OUT.png RRGGBB\n";
        return 2;
    }
    const std::string colour = argv[3];
    if (colour.size() != 6 || colour.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        std::cerr << "tintpng: the colour must be six hexadecimal digits\n";
        return 2;
    }
    const auto rgb = static_cast<uint32_t>(std::stoul(colour, nullptr, 16));
    const uint32_t factor[3] = {(rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255};

    cPicture picture;
    FILE* in = std::fopen(argv[1], "rb");
    const bool read = in && readPng(in, picture);
    if (in)
        std::fclose(in);
    if (!read) {
        std::cerr << "tintpng: cannot read " << argv[1] << "\n";
        return 1;
    }
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            picture.rgba[i + c] = static_cast<uint8_t>((picture.rgba[i + c] * factor[c] + 127) / 255);
    if (!tools::writePngFile(argv[2], picture.rgba, static_cast<int>(picture.width),
                             static_cast<int>(picture.height))) {
        std::cerr << "tintpng: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
