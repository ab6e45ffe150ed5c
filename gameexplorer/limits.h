#pragma once
// Fixed text buffers, in wide characters with the terminator. Paths get room
// for the longest Linux path; a text that does not fit is an error, never cut.
#include <cstddef>

constexpr size_t kPathChars = 4096;
constexpr size_t kShortcutPathChars = 4096;
constexpr size_t kKeyChars = 1024;
constexpr size_t kGuidTextChars = 128;
constexpr size_t kGuidTextLongChars = 256;
// Every character of a path may be written twice in a query.
constexpr size_t kEscapedPathChars = 2 * kPathChars;
constexpr size_t kQueryChars = kEscapedPathChars + 64;

// A task document is a few lines; anything larger is refused before parsing,
// and so is deeper nesting, which the recursive parser would not survive.
constexpr size_t kTaskDocumentBytes = 1 << 20;
constexpr size_t kTaskDocumentDepth = 256;
