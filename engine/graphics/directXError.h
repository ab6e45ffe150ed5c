#pragma once
// Failures of the graphics device that the engine cannot go on from.
#include "engine/base/cString.h"

// Builds "OpenGL call failed\n" + call + "\n" + result, stores it as the
// call-stack text and throws it as a narrow cString.
[[noreturn]] void throwDirectXError(const cNarrowString& call, const cNarrowString& result);
