#include "engine/base/errors.h"

#include <cerrno>
#include <cstring>

cNarrowString& getErrorCallStack()
{
    static cNarrowString callStack;
    return callStack;
}

void throwStored(const cNarrowString& message)
{
    getErrorCallStack() = message;
    throw cNarrowString(message);
}

cNarrowString lastSystemErrorText()
{
    const int code = errno;
    if (code == 0)
        return {};
    char buffer[256] = {};
    // The GNU form may return a static text instead of filling the buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    if (!text || !*text)
        return {};
    return cNarrowString(std::string(text) + "\n");
}
