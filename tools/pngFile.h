// Writes 8-bit RGBA pictures as PNG files for the sample-data tools.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tools {

// rgba holds width * height pixels, rows top to bottom; false when the file
// cannot be written in full.
bool writePngFile(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width, int height);

} // namespace tools
