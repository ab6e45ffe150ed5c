#pragma once
// Text cut at a character: one walk for every reader of lines, words or path parts.
#include <algorithm>
#include <cstddef>
#include <string_view>

namespace platform {

// Whether a separator at the very end leaves an empty part after it (a key path's "a\"), or
// only ends the last part, as a line break ends a file's last line (an empty text then has no
// part at all).
enum class TrailingPart { kept, none };

// Hands `each` the parts of `text` between `separator`s, in order, as views into it.
template <class Char, class Each>
void forEachPart(std::basic_string_view<Char> text, Char separator, TrailingPart trailing, Each each)
{
    size_t start = 0;
    while (start < text.size() || (trailing == TrailingPart::kept && start == text.size())) {
        const size_t end = std::min(text.find(separator, start), text.size());
        each(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace platform
