/*
 * Rebuilds the process's command line as a single string from /proc/self/cmdline, where the
 * arguments are separated by NUL bytes.
 */
#include "platform/winshell/process.h"

#include "platform/winshell/text.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace platform::winshell {

namespace {

std::string readCommandLine()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text;
    size_t start = 0;
    while (start < raw.size()) {
        size_t end = raw.find('\0', start);
        if (end == std::string::npos)
            end = raw.size();
        std::string word;
        for (size_t i = start; i < end; ++i) {
            // Double quotes inside an argument are dropped, so they cannot unbalance the quotes
            // added around words below.
            if (raw[i] != '"')
                word.push_back(raw[i]);
        }
        if (!text.empty())
            text.push_back(' ');
        // An empty argument, or one that holds whitespace, is wrapped in quotes so it stays one
        // word; e.g. the bytes a\0b c\0 give a "b c".
        if (word.empty() || word.find_first_of(" \t\r\n") != std::string::npos)
            text += '"' + word + '"';
        else
            text += word;
        start = end + 1;
    }
    return text;
}

} // namespace

const char* processCommandLine()
{
    // Read on the first call only; the pointer returned stays valid for the rest of the run.
    static const std::string text = readCommandLine();
    return text.c_str();
}

} // namespace platform::winshell
