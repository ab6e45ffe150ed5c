#include "screens/playerNames.h"

#include "game/cPlayerName.h"

namespace {

bool isTrimmed(wchar_t c)
{
    return c == L' ' || c == L'\r' || c == 27 || c == L'\t';
}

} // namespace

cWideString trimPlayerName(const cWideString& typed)
{
    const std::wstring& text = typed.str();
    size_t begin = 0, end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    const cWideString trimmed(text.substr(begin, end - begin));
    // The cut may leave blanks at the new end; the stored name is what counts.
    const cWideString stored = cPlayerName(trimmed).toWide();
    return stored.str().size() == trimmed.str().size() ? trimmed : trimPlayerName(stored);
}
