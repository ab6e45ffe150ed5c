#pragma once
// The braced text form of instance GUIDs, both ways.
#include "gameexplorer/winshell/guid.h"
#include "gameexplorer/winshell/status.h"

#include <cstddef>

// Reads "{%8X-%4X-%4X-%2X%2X-%2X%2X%2X%2X%2X%2X}"; unless all 11 fields are
// read the GUID is zeroed and the result is kFail.
winshell::Status parseGuidString(const wchar_t* text, winshell::cGuid& guid);

bool isEqualGuid(const winshell::cGuid& a, const winshell::cGuid& b);
bool isZeroGuid(const winshell::cGuid& guid);

// The text into a buffer of the given size: kOk, or kInsufficientBuffer.
winshell::Status writeGuidText(const winshell::cGuid& guid, wchar_t* buffer, size_t size);
