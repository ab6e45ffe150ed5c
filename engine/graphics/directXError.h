#pragma once
// Failures of the DirectX-style devices that the engine cannot go on from.
#include "engine/base/cString.h"

// Builds "Direct3D function call failed\n" + call + "\n" + result, stores it as the
// call-stack text and throws it as a narrow cString.
[[noreturn]] void throwDirectXError(const cNarrowString& call, const cNarrowString& result);
