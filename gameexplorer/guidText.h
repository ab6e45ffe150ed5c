#pragma once
// The braced text form of instance GUIDs, both ways.
#include "platform/winshell/guid.h"
#include "platform/winshell/status.h"

#include <cstddef>

// Reads "{%8X-%4X-%4X-%2X%2X-%2X%2X%2X%2X%2X%2X}"; unless all 11 fields are
// read the GUID is zeroed and the result is kFail.
platform::winshell::Status parseGuidString(const wchar_t* text, platform::winshell::cGuid& guid);

bool isEqualGuid(const platform::winshell::cGuid& a, const platform::winshell::cGuid& b);
bool isZeroGuid(const platform::winshell::cGuid& guid);

// The text into a buffer of the given size: kOk, or kInsufficientBuffer.
platform::winshell::Status writeGuidText(const platform::winshell::cGuid& guid, wchar_t* buffer, size_t size);
