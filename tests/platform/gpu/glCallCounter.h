#pragma once
// Counts the GL state calls that the device sends. The counting functions in
// glCallCounter.cpp stand in for GL's own, which they call in turn.
#include <map>
#include <string>
#include <vector>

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

// The pixels each glTexImage2D and glTexSubImage2D since the last clear was handed, in order
// (kept apart from the state calls).
struct Upload {
    bool whole = false; // glTexImage2D
    int x = 0, y = 0, width = 0, height = 0;
    const void* pixels = nullptr;
};
std::vector<Upload>& uploads();

} // namespace glcount
