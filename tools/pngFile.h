// Writes 8-bit RGBA pictures as PNG files for the sample-data tools.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tools {

// rgba holds width * height pixels, rows top to bottom; false when the file
// cannot be written in full.
bool writePngFile(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width, int height);

// Sets the pixel at x, y of such a picture to the colour 0xRRGGBB and alpha; a
// place outside the picture is left alone.
void setPixel(std::vector<uint8_t>& rgba, int width, int height, int x, int y, uint32_t rgb, uint8_t alpha);

} // namespace tools
