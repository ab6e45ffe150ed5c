/*
 * Turns 8-bit RGBA pixel buffers into PNG files with libpng, and sets single pixels of such
 * buffers. writePngFile checks the buffer size, builds a table of row pointers into the caller's
 * buffer, opens the file, and hands the table to encode. Encode writes the header, the rows and
 * the end, and reports libpng errors through the setjmp return path. setPixel leaves positions
 * outside the picture alone.
 */
#include "tools/pngFile.h"

#include <png.h>

#include <cstdio>

namespace tools {
namespace {

// Only plain locals live across setjmp here.
bool encode(FILE* file, png_bytep* rows, int width, int height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // A libpng error in any write below jumps back here with a nonzero value, so the block is
    // skipped and ok stays false.
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}

} // namespace

bool writePngFile(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width, int height)
{
    // The buffer must hold exactly four bytes per pixel; a 2 by 3 picture needs 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = const_cast<png_bytep>(rgba.data() + y * static_cast<size_t>(width) * 4);
    FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file)
        return false;
    const bool ok = encode(file, rows.data(), width, height);
    // Closing flushes the file, so a failed close means it was not written in full, and the result
    // is false even when encoding succeeded.
    return std::fclose(file) == 0 && ok;
}

void setPixel(std::vector<uint8_t>& rgba, int width, int height, int x, int y, uint32_t rgb, uint8_t alpha)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    // Rows are width * 4 bytes long; for x 2, y 1 and width 4 the pixel starts at byte (1 * 4 + 2)
    // * 4 = 24.
    uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
    p[0] = static_cast<uint8_t>(rgb >> 16);
    p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb);
    p[3] = alpha;
}

} // namespace tools
