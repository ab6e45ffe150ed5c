#pragma once
// Errors travel as thrown texts: a C string literal, a narrow cString or a
// std::string. The call-stack text holds the last stored message, and every
// top level appends its own signature to it.
#include "engine/base/cString.h"

cNarrowString& getErrorCallStack();

// Stores the message as the call-stack text, then throws a copy of it.
[[noreturn]] void throwStored(const cNarrowString& message);

// The system's message for the last error code, line break included; empty
// when there is none.
cNarrowString lastSystemErrorText();
