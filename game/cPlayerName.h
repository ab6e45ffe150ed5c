#pragma once
// A name as the save file keeps it: 64 UTF-16 code units holding at most 63
// and a terminating zero, every unit after the terminator zero.
#include "engine/base/cString.h"

#include <array>
#include <cstdint>
#include <string>

class cPlayerName {
public:
    static constexpr size_t units = 64;
    static constexpr size_t maxLength = units - 1;

    cPlayerName() { m_units.fill(0); }
    // A longer text is cut to 63 units, never inside a surrogate pair.
    explicit cPlayerName(const cWideString& text);
    // From stored units: a field without a terminator is cut at 63 units.
    static cPlayerName fromUnits(const char16_t* stored);

    cWideString toWide() const;
    std::u16string toUtf16() const;
    const std::array<char16_t, units>& getUnits() const { return m_units; }

    bool operator==(const cPlayerName& other) const { return m_units == other.m_units; }

private:
    void assign(const std::u16string& text);

    std::array<char16_t, units> m_units;
};
