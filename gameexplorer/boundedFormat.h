#pragma once
// printf-like formatting into a fixed wide buffer that never writes past it and
// always terminates the text. Conversions: %s (wide text), %d (int), %%.
#include "gameexplorer/winshell/status.h"

#include <cstddef>
#include <initializer_list>
#include <string>

struct cFormatArg {
    cFormatArg(const wchar_t* text) : m_text(text ? text : L"") {}
    cFormatArg(const std::wstring& text) : m_text(text.c_str()) {}
    cFormatArg(int number) : m_isNumber(true), m_number(number) {}

    const wchar_t* m_text = nullptr;
    bool m_isNumber = false;
    int m_number = 0;
};

// kOk; kInsufficientBuffer when the text was cut (the buffer then holds what
// fitted); kInvalidArg for a size of 0, a missing buffer or format, or a
// conversion without its argument or of the wrong kind.
winshell::Status formatBoundedList(wchar_t* buffer, size_t size, const wchar_t* format,
                                   std::initializer_list<cFormatArg> args);

template <typename... Args>
winshell::Status formatBounded(wchar_t* buffer, size_t size, const wchar_t* format, const Args&... args)
{
    return formatBoundedList(buffer, size, format, {cFormatArg(args)...});
}
