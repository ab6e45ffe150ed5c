/*
 * Test helpers that read and write files under a store root: raw bytes, key=value pairs, line
 * lists, a sorted recursive file listing, and expected UTF-16LE registry bytes. Every reader opens
 * in binary mode, so lines keep any trailing carriage return, and a missing file simply yields an
 * empty result.
 */
#pragma once
// Reading what the registration left in a store root.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

inline std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses stop this from parsing as a function declaration; embedded nulls are
    // kept.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeText(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    // Parent folders are created first so a write into a fresh subfolder does not silently fail.
    std::ofstream(file, std::ios::binary) << text;
}

// "key=value" lines of a shortcut or game record.
inline std::map<std::string, std::string> readPairs(const std::filesystem::path& file)
{
    std::map<std::string, std::string> pairs;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Splitting at the first '=' lets values contain '='; lines without one are skipped, and a
        // repeated key keeps its last value.
        const size_t at = line.find('=');
        if (at != std::string::npos)
            pairs[line.substr(0, at)] = line.substr(at + 1);
    }
    return pairs;
}

// Every file below a folder, as paths relative to it, sorted.
inline std::vector<std::string> filesBelow(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    // A missing folder gives an empty list instead of letting the iterator throw.
    if (!std::filesystem::is_directory(folder, error))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    // Sorting removes any dependence on enumeration order.
    std::sort(files.begin(), files.end());
    return files;
}

inline std::vector<std::string> readLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// ASCII text as stored UTF-16LE registry bytes, with the terminator.
inline std::string utf16Bytes(const std::string& ascii)
{
    std::string bytes;
    for (const char c : ascii) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    // For example, "ab" becomes 'a',0,'b',0 plus two zero terminator bytes, six in all.
    return bytes + std::string(2, '\0');
}
