#include "platform/window/iconResource.h"

#include <map>
#include <utility>

namespace platform {
namespace {

// Made on first use: registrations run from other files' static initialisers.
std::map<int, std::pair<const uint8_t*, size_t>>& resources()
{
    static std::map<int, std::pair<const uint8_t*, size_t>> table;
    return table;
}

} // namespace

bool registerIconResource(int id, const uint8_t* data, size_t size)
{
    resources()[id] = {data, size};
    return true;
}

bool findIconResource(int id, const uint8_t*& data, size_t& size)
{
    const auto it = resources().find(id);
    if (it == resources().end())
        return false;
    data = it->second.first;
    size = it->second.second;
    return true;
}

} // namespace platform
