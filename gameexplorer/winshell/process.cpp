/*
 * Rebuilds a single Windows-style command line from the NUL-separated arguments in
 * /proc/self/cmdline. The text is built once per process.
 */
#include "gameexplorer/winshell/process.h"

#include "gameexplorer/winshell/text.h"
#include "platform/text/textParts.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace winshell {

namespace {

std::string readCommandLine()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text;
    platform::forEachPart(std::string_view(raw), '\0', platform::TrailingPart::none, [&](std::string_view part) {
        std::string word;
        // Double quotes are dropped from each argument. An empty argument, or one holding a blank,
        // is then wrapped in quotes, so a b becomes "a b".
        std::copy_if(part.begin(), part.end(), std::back_inserter(word), [](char c) { return c != '"'; });
        if (!text.empty())
            text.push_back(' ');
        if (word.empty() || word.find_first_of(" \t\r\n") != std::string::npos)
            text += '"' + word + '"';
        else
            text += word;
    });
    return text;
}

} // namespace

const char* processCommandLine()
{
    // Built on the first call and kept in a static, so the pointer stays valid for the rest of the
    // process and later calls return the same text.
    static const std::string text = readCommandLine();
    return text.c_str();
}

} // namespace winshell
