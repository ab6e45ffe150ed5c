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
    cString(const char* text) requires std::same_as<S, std::wstring>;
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

    // Narrow text is UTF-8 on this platform; bytes that are not valid UTF-8 widen one by one.
    cString<std::wstring> toWide() const requires std::same_as<S, std::string>;

    // Encodes as UTF-8, so a narrow-wide round trip keeps every character.
    cString<std::string> toNarrow() const requires std::same_as<S, std::wstring>;
    // Each leaves the target unchanged when no value can be read.
    void toInt(int32_t& value) const requires std::same_as<S, std::wstring>;
    void toUInt(uint32_t& value) const requires std::same_as<S, std::wstring>;
    void toFloat(float& value) const requires std::same_as<S, std::wstring>;
    void toBool(bool& value) const requires std::same_as<S, std::wstring>;

private:
    S m_string;
};

using cNarrowString = cString<std::string>;
using cWideString = cString<std::wstring>;

extern template class cString<std::string>;
extern template class cString<std::wstring>;
