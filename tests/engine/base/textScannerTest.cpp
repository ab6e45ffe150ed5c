/*
 * Checks the text scanner against a wide string stream. For every input, both read three values of
 * each numeric type and of bool, skipping one character after each read. The formatted results
 * must match exactly. A second test shows that once a read fails, every later read fails too.
 */
#include "engine/base/cTextScanner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <type_traits>

namespace {

// Three reads with one skipped character after each, as the loaders read
// points and colours: what each read gave, in a comparable text.
template <class T, class Source>
std::string threeReads(Source& in)
{
    std::string out;
    // Kept across reads, so a failed read shows the last good value, just as the scanner leaves
    // its target untouched.
    T value{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        if constexpr (std::is_same_v<Source, cTextScanner>) {
            ok = in.read(value);
            in.skip();
        } else {
            // The stream reads into a temporary and copies only on success, matching the scanner's
            // rule of keeping the target.
            T read{};
            ok = static_cast<bool>(in >> read);
            if (ok)
                value = read;
            // Skips the separator. After a failure the stream stays failed, and the scanner must
            // mirror that.
            in.get();
        }
        char text[64];
        // Floats print in hexadecimal with %a, so a difference in the last bit shows.
        if constexpr (std::is_same_v<T, float>)
            std::snprintf(text, sizeof text, "%d:%a ", ok, static_cast<double>(value));
        else
            std::snprintf(text, sizeof text, "%d:%lld ", ok, static_cast<long long>(value));
        out += text;
    }
    return out;
}

template <class T>
void expectSameAsStream(const std::wstring& text)
{
    cTextScanner scanner(text);
    std::wistringstream stream(text);
    EXPECT_EQ(threeReads<T>(scanner), threeReads<T>(stream))
        << typeid(T).name() << " \"" << std::string(text.begin(), text.end()) << "\"";
}

TEST(TextScanner, ReadsWhatAWideStreamReads)
{
    // The inputs cover signs, blanks including non-ASCII spaces, separators, partial exponents,
    // the overflow edges of each type, hexadecimal prefixes and full-width digits. On each, the
    // scanner must fail or stop exactly where the stream does.
    const wchar_t* const cases[] = {
        L"",
        L" ",
        L"5",
        L"  -7,3",
        L"+4;9",
        L"1,2,3",
        L"12 34",
        L"\t\r\n\v\f8",
        L"\u00a05",
        L"\u20035",
        L"007",
        L"-0",
        L"0x1F",
        L"--1",
        L"+-1",
        L"-",
        L"+",
        L"5,",
        L"5,,6",
        L"a,b",
        L"1.5,2.5",
        L".5",
        L"5.",
        L".",
        L"-.5e1",
        L"1e",
        L"1e+",
        L"1e5x",
        L"1E-2",
        L"1.2.3",
        L"1e2e3",
        L"0e5",
        L".e5",
        L"1.e3",
        L"e5",
        L"2147483647",
        L"2147483648",
        L"-2147483648",
        L"-2147483649",
        L"4294967295",
        L"4294967296",
        L"-1",
        L"-4294967295",
        L"9223372036854775807",
        L"9223372036854775808",
        L"-9223372036854775808",
        L"99999999999999999999",
        L"3.4028235e38",
        L"3.5e38",
        L"-3.5e38",
        L"1e-39",
        L"1e-46",
        L"340282356779733661637539395458142568448",
        L"0.00000000000000000000000000000000000000000000000001",
        L"1",
        L"0",
        L"2",
        L"01",
        L"1x",
        L"inf",
        L"nan",
        L"0x1p3",
        L"１２",
        L"5 , 6",
    };
    for (const wchar_t* text : cases) {
        expectSameAsStream<int32_t>(text);
        expectSameAsStream<uint32_t>(text);
        expectSameAsStream<float>(text);
        expectSameAsStream<bool>(text);
    }
}

TEST(TextScanner, AFailedReadFailsEveryLaterOne)
{
    cTextScanner in(L"x 5");
    int32_t value = 9;
    EXPECT_FALSE(in.read(value));
    // The skip after a failed read does not clear the failure.
    in.skip();
    EXPECT_FALSE(in.read(value)) << "the 5 after the bad character is never reached";
    EXPECT_EQ(value, 9);
}

} // namespace
