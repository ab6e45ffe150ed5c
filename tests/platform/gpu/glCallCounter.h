#pragma once
// Counts the GL state calls that the device sends. The counting functions in
// glCallCounter.cpp stand in for GL's own, which they call in turn.
#include <map>
#include <string>

namespace glcount {

// Calls by function name since the last reset.
std::map<std::string, int>& calls();
inline void reset()
{
    calls().clear();
}
inline int total()
{
    int sum = 0;
    for (const auto& [name, count] : calls())
        sum += count;
    return sum;
}

} // namespace glcount
