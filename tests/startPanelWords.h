#pragma once
// The words a level's start panel shows, read from a world's start texts as
// the data sources have them: lower case, line breaks as spaces. The news
// checks of the levels and of the panels' data read them alike.
#include <algorithm>
#include <cctype>
#include <regex>
#include <string>

inline std::string startPanelWords(const std::string& texts, int level)
{
    const std::string open = "[LEVEL_" + std::to_string(level) + "]";
    const size_t at = texts.find(open);
    if (at == std::string::npos)
        return {};
    const size_t end = texts.find("\n[", at + open.size());
    const std::string section = texts.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const std::regex description("description_[12]=\"([^\"]*)\"");
    std::string words;
    for (std::sregex_iterator it(section.begin(), section.end(), description), last; it != last; ++it)
        words += std::regex_replace((*it)[1].str(), std::regex("/n"), " ") + " ";
    std::transform(words.begin(), words.end(), words.begin(), [](unsigned char c) { return std::tolower(c); });
    return words;
}
