#pragma once
// The engine's string: narrow text carries file names and log texts, wide text
// carries configuration sections, keys, values and displayed text.
#include <concepts>
#include <cstdint>
#include <string>

template <class S>
class cString {
public:
    using Char = typename S::value_type;

    cString() = default;
    cString(const Char* text) : m_string(text ? text : S()) {}
    cString(const S& text) : m_string(text) {}
    cString(S&& text) : m_string(std::move(text)) {}
    // Wide text from 8-bit text, decoded as toWide does.
    template <class C>
    requires(std::same_as<C, char>&& std::same_as<S, std::wstring>) cString(const C* text) : cString(fromNarrow(text))
    {
    }
    cString(const cString&) = default;
    cString(cString&&) noexcept = default;
    cString& operator=(const cString&) = default;
    cString& operator=(cString&&) noexcept = default;
    virtual ~cString() = default;

    bool operator<(const cString& other) const { return m_string < other.m_string; }
    bool operator==(const cString& other) const { return m_string == other.m_string; }

    S& str() { return m_string; }
    const S& str() const { return m_string; }
    const Char* c_str() const { return m_string.c_str(); }
    bool empty() const { return m_string.empty(); }
    size_t size() const { return m_string.size(); }

    // Narrow text only. Narrow text is UTF-8 on this platform; bytes that are
    // not valid UTF-8 widen one by one.
    cString<std::wstring> toWide() const;

    // Wide text only. Encodes as UTF-8, so a narrow-wide round trip keeps every character.
    cString<std::string> toNarrow() const;
    // Wide text only. Each leaves the target unchanged when no value can be read,
    // and is true when one was.
    bool toInt(int32_t& value) const;
    bool toUInt(uint32_t& value) const;
    bool toFloat(float& value) const;
    bool toBool(bool& value) const;

private:
    static S fromNarrow(const char* text);

    S m_string;
};

using cNarrowString = cString<std::string>;
using cWideString = cString<std::wstring>;

// Each width defines only its own conversions.
template <>
cString<std::wstring> cString<std::string>::toWide() const;
template <>
cString<std::string> cString<std::wstring>::toNarrow() const;
template <>
bool cString<std::wstring>::toInt(int32_t& value) const;
template <>
bool cString<std::wstring>::toUInt(uint32_t& value) const;
template <>
bool cString<std::wstring>::toFloat(float& value) const;
template <>
bool cString<std::wstring>::toBool(bool& value) const;
template <>
std::wstring cString<std::wstring>::fromNarrow(const char* text);
