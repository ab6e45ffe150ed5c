/*
 * Compares the low three bytes of two packed colours one at a time. If any byte differs by more
 * than the tolerance, it fails and prints both values in hex.
 */
#pragma once
// Channel-wise closeness of two read-back colours, alpha ignored.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

inline ::testing::AssertionResult looksLikeColor(uint32_t actual, uint32_t expected, int tolerance = 3)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = int((actual >> shift) & 255), e = int((expected >> shift) & 255);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << actual << ", expected 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}
