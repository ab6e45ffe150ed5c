#pragma once
// A named log channel. Each call writes one time-stamped line; the text is
// written as it is (it is never taken for a format) and has no length limit.
#include "engine/base/cString.h"

class cLogChannel {
public:
    virtual void print(const cNarrowString& text) = 0;
    // Wide text is written as UTF-8.
    virtual void printWide(const cWideString& text) = 0;
    virtual ~cLogChannel() = default;
};
