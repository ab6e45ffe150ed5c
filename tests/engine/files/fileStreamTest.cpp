/*
 * Tests cFileStream over real files in a temporary folder: a stream with no file gives zero from
 * every call, a missing file is refused, counted narrow and wide strings have a fixed on-disk
 * layout, the checksum XORs words, and seeking and sizing behave as expected. Most tests rewrite
 * one file through open() and reopen it for reading and writing.
 */
#include "engine/files/cFileStream.h"
#include "fileTestSupport.h"

#include <gtest/gtest.h>

using namespace filetest;

namespace {

class FileStreamTest : public ::testing::Test {
protected:
    // Overwrites stream.bin with the given bytes and opens it for reading and writing;
    // openExisting needs the file to exist already, which writeBytes has just made sure of.
    cFileStream open(const std::string& bytes)
    {
        writeBytes(m_path, bytes);
        return cFileStream(cNarrowString(m_path), platform::File::readAccess | platform::File::writeAccess,
                           platform::File::openExisting);
    }
    cTempFolder m_folder;
    std::string m_path = m_folder / "stream.bin";
};

TEST_F(FileStreamTest, WithoutAFileEveryOperationGivesZero)
{
    cFileStream stream{platform::File()};
    cNarrowString narrow("old");
    cWideString wide(L"old");
    char buffer[4] = {};
    EXPECT_EQ(stream.getSize(), 0u);
    EXPECT_EQ(stream.seek(3, cStream::fromStart), 0u);
    EXPECT_EQ(stream.read(buffer, 4), 0u);
    EXPECT_EQ(stream.write(buffer, 4), 0u);
    EXPECT_EQ(stream.readString(narrow), 0u);
    EXPECT_EQ(stream.readWideString(wide), 0u);
    EXPECT_EQ(stream.writeString(narrow), 0u);
    EXPECT_EQ(stream.writeWideString(wide), 0u);
    EXPECT_FALSE(stream.flush());
    EXPECT_EQ(stream.checksum(), 0u);
    EXPECT_TRUE(narrow.empty()) << "no string was read";
    EXPECT_TRUE(wide.empty());
}

TEST_F(FileStreamTest, MissingFileIsRefused)
{
    const std::string path = m_folder / "none.bin";
    try {
        cFileStream stream(cNarrowString(path), platform::File::readAccess, platform::File::openExisting);
        FAIL();
    } catch (const std::string& text) {
        EXPECT_EQ(text, "Can't open file \"" + path + "\".");
    }
}

TEST_F(FileStreamTest, StringsRoundTripInTheStoredLayout)
{
    {
        cFileStream stream(cNarrowString(m_path), platform::File::readAccess | platform::File::writeAccess,
                           platform::File::createAlways);
        // Each string is a 4-byte little-endian count followed by its data: "abc" takes 4 + 3 = 7
        // bytes, and the empty string takes only its 4-byte count.
        EXPECT_EQ(stream.writeString(cNarrowString("abc")), 7u);
        // The wide count is in UTF-16 units, not characters: h, é and the pair for U+1F355 make 4
        // units, so 4 + 4 × 2 = 12 bytes.
        EXPECT_EQ(stream.writeWideString(cWideString(std::wstring(L"h\u00e9") + static_cast<wchar_t>(0x1F355))), 12u);
        EXPECT_EQ(stream.writeString(cNarrowString()), 4u);
        EXPECT_TRUE(stream.flush());
    }
    EXPECT_EQ(readBytes(m_path), std::string("\3\0\0\0abc\4\0\0\0h\0\xE9\0\x3C\xD8\x55\xDF\0\0\0\0", 23));

    cFileStream stream = open(readBytes(m_path));
    cNarrowString narrow;
    cWideString wide;
    EXPECT_EQ(stream.readString(narrow), 7u);
    EXPECT_EQ(narrow.str(), "abc");
    EXPECT_EQ(stream.readWideString(wide), 12u);
    EXPECT_EQ(wide.str(), std::wstring(L"h\u00e9") + static_cast<wchar_t>(0x1F355));
    EXPECT_EQ(stream.readString(narrow), 4u);
    EXPECT_TRUE(narrow.empty());
}

TEST_F(FileStreamTest, ChecksumXorsZeroPaddedWords)
{
    cFileStream five = open(std::string("\1\0\0\0\2", 5));
    // The five bytes read as the words 1 and 2 after zero padding, and 1 XOR 2 = 3; an empty file
    // gives 0.
    EXPECT_EQ(five.checksum(), 3u);
    cFileStream empty = open("");
    EXPECT_EQ(empty.checksum(), 0u);
    cFileStream words = open(std::string("\xFF\0\0\0\x0F\0\0\x80", 8));
    // Words are read little-endian: 0x000000FF XOR 0x8000000F = 0x800000F0.
    EXPECT_EQ(words.checksum(), 0x800000F0u);
}

TEST_F(FileStreamTest, SeekAndSize)
{
    cFileStream stream = open("0123456789");
    EXPECT_EQ(stream.getSize(), 10u);
    // With fromEnd the offset is added to the size, so 10 + 4 = 14 lies past the end and 10 + (−4)
    // = 6.
    EXPECT_EQ(stream.seek(4, cStream::fromEnd), 14u);
    EXPECT_EQ(stream.seek(-4, cStream::fromEnd), 6u);
    EXPECT_EQ(stream.seek(2, cStream::fromCurrent), 8u);
    EXPECT_EQ(stream.seek(-100, cStream::fromCurrent), 8u); // before the start: stays
    char buffer[4];
    // From position 8 only 2 of the 10 bytes remain, so a read of 4 returns 2.
    EXPECT_EQ(stream.read(buffer, 4), 2u);
    EXPECT_EQ(stream.seek(0, cStream::fromStart), 0u);
    EXPECT_EQ(stream.write("ab", 2), 2u);
    EXPECT_EQ(readBytes(m_path), "ab23456789");
}

} // namespace
