/*
 * ASCII-only byte helpers on narrow strings: case folding, prefix tests and byte replacement;
 * bytes outside A–Z pass through, so UTF-8 sequences survive.
 */
#include "engine/base/textHelpers.h"

char toLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWith(const cNarrowString& text, const cNarrowString& prefix, bool caseBlind)
{
    if (prefix.empty())
        return true;
    // A text shorter than the prefix cannot start with it, and this check keeps the loop's
    // indexing inside the text.
    if (text.empty() || text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char a = text.str()[i];
        char b = prefix.str()[i];
        if (caseBlind) {
            a = toLowerAscii(a);
            b = toLowerAscii(b);
        }
        if (a != b)
            return false;
    }
    return true;
}

void replaceChar(cNarrowString& text, char from, char to)
{
    for (char& c : text.str())
        if (c == from)
            c = to;
}

cNarrowString toLowerAscii(const cNarrowString& text)
{
    std::string out = text.str();
    for (char& c : out)
        c = toLowerAscii(c);
    return cNarrowString(std::move(out));
}
