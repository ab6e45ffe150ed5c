#include "platform/text/sayMessage.h"

#include <cstdio>

namespace platform {

void sayMessage(const std::string& title, const std::string& text)
{
    // A title that ends in a colon already leads into its text.
    const bool colon = !title.empty() && title.back() == ':';
    const std::string line = title + (colon ? " " : ": ") + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace platform
