#include "platform/text/sayMessage.h"

#include <cstdio>
#include <set>
#include <utility>

namespace platform {

void sayMessage(const std::string& title, const std::string& text)
{
    // A title that ends in a colon already leads into its text.
    const bool colon = !title.empty() && title.back() == ':';
    const std::string line = title + (colon ? " " : ": ") + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void sayMessageOnce(const std::string& title, const std::string& text)
{
    static std::set<std::pair<std::string, std::string>> said;
    if (said.emplace(title, text).second)
        sayMessage(title, text);
}

} // namespace platform
