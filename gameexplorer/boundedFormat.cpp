/*
 * Copies the format character by character, turning %s and %d into the arguments in order and %%
 * into '%'. Every character goes through put, which always keeps one slot for the terminator.
 */
#include "gameexplorer/boundedFormat.h"

using namespace winshell;

Status formatBoundedList(wchar_t* buffer, size_t size, const wchar_t* format, std::initializer_list<cFormatArg> args)
{
    if (!buffer || size == 0)
        return kInvalidArg;
    buffer[0] = L'\0';
    if (!format)
        return kInvalidArg;
    size_t out = 0;
    bool cut = false;
    // Once the buffer is full, further characters are dropped and marked as cut: size 4 and "%d"
    // with 12345 leave "123" and kInsufficientBuffer.
    auto put = [&](wchar_t c) {
        if (out + 1 < size)
            buffer[out++] = c;
        else
            cut = true;
    };
    auto next = args.begin();
    for (const wchar_t* f = format; *f; ++f) {
        if (*f != L'%') {
            put(*f);
            continue;
        }
        ++f;
        if (*f == L'%') {
            put(L'%');
            continue;
        }
        // A '%' at the very end, an unknown conversion, a missing argument or one of the other
        // kind clears the buffer; surplus arguments are ignored.
        if ((*f != L's' && *f != L'd') || next == args.end() || next->m_isNumber != (*f == L'd')) {
            buffer[0] = L'\0';
            return kInvalidArg;
        }
        if (*f == L's') {
            for (const wchar_t* t = next->m_text; *t; ++t)
                put(*t);
        } else {
            for (const wchar_t c : std::to_wstring(next->m_number))
                put(c);
        }
        ++next;
    }
    buffer[out] = L'\0';
    return cut ? kInsufficientBuffer : kOk;
}
