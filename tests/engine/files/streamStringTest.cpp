/*
 * Runs one table of counted-string cases through a disk file, a pack entry and the in-memory
 * cTestByteStream, and requires each stream to consume the same bytes and give the same text. Each
 * string starts as "old", so an empty result shows the string was replaced.
 */
#include "engine/files/cFileStream.h"
#include "engine/files/cPackFile.h"
#include "engine/files/cPackStream.h"
#include "engine/files/fileTestSupport.h"
#include "engine/files/testByteStream.h"

#include <gtest/gtest.h>

#include <memory>

using namespace filetest;

namespace {

// A disk file, a pack entry and the tests' stream over memory read a counted
// string alike: the characters the count claims, null characters included, as
// far as the stream reaches.
TEST(StreamStringTest, EveryStreamReadsACountedStringAlike)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool wide;
        uint32_t consumed;
        std::wstring text;
    };
    // consumed is the count's bytes plus the data taken: a count of 1000 over "abc" gives 4 + 3 =
    // 7, two bytes of a count give 2 and an empty string, and a wide count of 50 over three bytes
    // gives 4 + 2 = 6 with only x, leaving the odd byte unread.
    const Case cases[] = {
        {"plain", streamString("abc", 3), false, 7, L"abc"},
        {"null inside", streamString(std::string("ab\0cd", 5), 5), false, 9, std::wstring(L"ab\0cd", 5)},
        {"null at the end", streamString(std::string("ab\0", 3), 3), false, 7, std::wstring(L"ab\0", 3)},
        {"empty", streamString("", 0), false, 4, L""},
        {"count beyond the end", streamString("abc", 1000), false, 7, L"abc"},
        {"count of all ones", streamString("ab", 0xFFFFFFFF), false, 6, L"ab"},
        {"half a count", std::string("\1\0", 2), false, 2, L""},
        {"nothing", "", false, 0, L""},
        {"wide, null inside", streamString(std::string("x\0\0\0y\0", 6), 3), true, 10, std::wstring(L"x\0y", 3)},
        {"wide count that doubles past 32 bits", streamString(std::string("x\0y\0", 4), 0x80000001u), true, 8, L"xy"},
        {"wide count beyond the end, odd tail", streamString(std::string("x\0y", 3), 50), true, 6, L"x"},
    };
    cTempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string filePath = folder / "stream.bin";
        writeBytes(filePath, c.bytes);
        cFileStream file(cNarrowString(filePath), platform::File::readAccess, platform::File::openExisting);
        // The entry's first bytes are stored scrambled, and another entry follows it in the pack.
        const std::string packPath = folder / "stream.qrf";
        // If reads were not limited to the entry, a count beyond its end would read on into the
        // z's of next.
        writeBytes(packPath, makePack({{"s", c.bytes, 0x5A}, {"next", "zzzzzzzz", 0}}, 0x1234));
        cPackFile pack(packPath);
        cPackStream entry("s", &pack);
        cTestByteStream memory(c.bytes);
        for (cStream* stream :
             {static_cast<cStream*>(&file), static_cast<cStream*>(&entry), static_cast<cStream*>(&memory)}) {
            if (c.wide) {
                cWideString wide(L"old");
                EXPECT_EQ(stream->readWideString(wide), c.consumed);
                EXPECT_EQ(wide.str(), c.text);
            } else {
                cNarrowString narrow("old");
                EXPECT_EQ(stream->readString(narrow), c.consumed);
                // Narrow results are widened, so one wide text column serves both kinds of case.
                EXPECT_EQ(narrow.toWide().str(), c.text);
            }
        }
    }
}

} // namespace
