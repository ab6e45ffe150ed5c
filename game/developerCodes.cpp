/*
 * Keeps the last 30 recorded keys in one static string, oldest first, starting as all '0'. A code
 * matches when it equals the string's tail, and a match starts the buffer over.
 */
#include "game/developerCodes.h"

namespace {

constexpr size_t bufferLength = 30;

std::string& buffer()
{
    static std::string keys(bufferLength, '0');
    return keys;
}

} // namespace

void recordCheatKey(char key)
{
    std::string& keys = buffer();
    keys.erase(0, 1);
    keys.push_back(key);
}

bool matchCheatCode(const std::string& code)
{
    std::string& keys = buffer();
    if (code.empty() || code.size() > keys.size() || keys.compare(keys.size() - code.size(), code.size(), code) != 0)
        return false;
    resetCheatKeys();
    return true;
}

const std::string& getCheatKeys()
{
    return buffer();
}

void resetCheatKeys()
{
    buffer().assign(bufferLength, '0');
}
