/*
 * Tests cPackFile and cPackStream against packs built by makePack. They cover the magic check,
 * name unscrambling and lowercasing, lookup where a later duplicate wins, chunked reads, seeks and
 * strings limited to one entry, refused writes, and rejection of cut or inconsistent packs with a
 * message naming the entry.
 */
#include "engine/files/cPackFile.h"
#include "engine/files/cPackStream.h"
#include "fileTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace filetest;

namespace {

// Returns the thrown std::string, or "(nothing thrown)" when the action completes; exceptions of
// any other type pass through to the test.
std::string thrownText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::string& text) {
        return text;
    }
    return "(nothing thrown)";
}

// Cycles through a to z, so a byte read at the wrong offset shows up as a different letter.
std::string sampleContents(size_t size)
{
    std::string out;
    for (size_t i = 0; i < size; ++i)
        out.push_back(static_cast<char>('a' + i % 26));
    return out;
}

class PackTest : public ::testing::Test {
protected:
    std::string writePack(const std::vector<PackEntry>& entries, uint32_t nameKey = 0x5A3C9E71)
    {
        const std::string path = m_folder / "test.qrf";
        writeBytes(path, makePack(entries, nameKey));
        return path;
    }
    cTempFolder m_folder;
};

TEST_F(PackTest, MagicIsTheLettersQRAndTwoZeroBytes)
{
    std::string good = makePack({{"a", "x", 0}}, 0);
    ASSERT_EQ(good.substr(0, 4), std::string("QR\0\0", 4));
    writeBytes(m_folder / "good.qrf", good);
    EXPECT_NO_THROW(cPackFile(m_folder / "good.qrf"));

    std::string bad = good;
    bad[2] = 0x46;
    writeBytes(m_folder / "bad.qrf", bad);
    EXPECT_EQ(thrownText([&] { cPackFile pack(m_folder / "bad.qrf"); }),
              "The pack file \"" + (m_folder / "bad.qrf") + "\" is in wrong format.");
}

TEST_F(PackTest, MissingPackFileIsRefused)
{
    const std::string path = m_folder / "none.qrf";
    EXPECT_EQ(thrownText([&] { cPackFile pack(path); }), "Can't open pack file \"" + path + "\".");
}

TEST_F(PackTest, NamesAreUnscrambledByWholeGroupsAndLowerCased)
{
    cPackFile pack(writePack({{"abcdefg", "1", 0}, {"xyz", "2", 0}, {"Menu/A.PNG", "3", 0}, {"abcdefgh", "4", 0}}));
    const std::vector<cNarrowString> expected{"abcdefg", "xyz", "menu/a.png", "abcdefgh"};
    // Names come back in stored order and lowercased, with whole groups unscrambled whatever the
    // name's length.
    EXPECT_EQ(pack.getNames(), expected);

    // The stored bytes: 7 letters = one XORed group and three plain bytes.
    const std::string raw = readBytes(m_folder / "test.qrf");
    EXPECT_EQ(raw[16], 7);
    // The name table starts at byte 16 with the length byte 7. Bytes 17 to 20 are XORed, and 21 to
    // 23 stay plain. The length byte of xyz at 24 is followed by its three plain letters.
    EXPECT_NE(raw.substr(17, 4), "abcd");
    EXPECT_EQ(raw.substr(21, 3), "efg");
    EXPECT_EQ(raw.substr(25, 3), "xyz");
}

TEST_F(PackTest, LaterRecordOfATwiceStoredNameWins)
{
    cPackFile pack(writePack({{"same", "first", 1}, {"SAME", "second!", 2}}));
    EXPECT_EQ(pack.getNames().size(), 2u);
    // Both names lower to same and both stay listed, but lookup ignores case and returns the
    // second record: the size 7 of "second!" and the key 2.
    EXPECT_EQ(pack.findEntry("same").size, 7u);
    EXPECT_EQ(pack.findEntry("SaMe").key, 2u);
    EXPECT_EQ(thrownText([&] { pack.findEntry("Other.txt"); }), "Can't open the file \"Other.txt\". No such file.");
}

TEST_F(PackTest, ChunkedReadsGiveTheSameBytesAsOneRead)
{
    const std::string contents = sampleContents(50);
    cPackFile pack(writePack({{"pre", "xx", 0x11}, {"data.bin", contents, 0x1A5}}));
    cPackStream whole("data.bin", &pack);
    std::string all(50, '\0');
    EXPECT_EQ(whole.read(all.data(), 50), 50u);
    EXPECT_EQ(all, contents);

    // Chunks of 19, 20 and 21 make reads end just before, at and just after the 20 scrambled
    // bytes; the uppercase name also checks that lookup ignores case.
    for (uint32_t chunk : {1u, 3u, 7u, 19u, 20u, 21u}) {
        cPackStream stream("DATA.BIN", &pack);
        std::string pieces;
        char buffer[32];
        while (uint32_t n = stream.read(buffer, chunk))
            pieces.append(buffer, n);
        EXPECT_EQ(pieces, contents) << "chunk " << chunk;
    }
}

TEST_F(PackTest, SeekIsLimitedToTheEntry)
{
    cPackFile pack(writePack({{"ten", "0123456789", 7}}));
    struct Case {
        uint32_t startAt;
        int32_t offset;
        uint32_t origin;
        uint32_t expected;
    };
    // Positions stay within 0 to 10: fromEnd subtracts the offset from the size (10 − 4 = 6), and
    // results beyond the range, such as 0 + 1000 or 10 − 11, end at 10.
    const Case cases[] = {
        {0, 1000, cStream::fromStart, 10},
        {0, 3, cStream::fromStart, 3},
        {3, 2, cStream::fromCurrent, 5},
        {3, -5, cStream::fromCurrent, 10}, // below 0 wraps and ends at the size
        {0, 4, cStream::fromEnd, 6},
        {0, 11, cStream::fromEnd, 10},
        {4, 1, 7, 4}, // unknown origin leaves the position
    };
    for (const Case& c : cases) {
        cPackStream stream("ten", &pack);
        stream.seek(static_cast<int32_t>(c.startAt), cStream::fromStart);
        EXPECT_EQ(stream.seek(c.offset, c.origin), c.expected) << c.startAt << " " << c.offset << " " << c.origin;
    }
    cPackStream stream("ten", &pack);
    EXPECT_EQ(stream.getSize(), 10u);
    char buffer[4];
    stream.seek(6, cStream::fromStart);
    EXPECT_EQ(stream.read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(stream.read(buffer, 4), 0u);
    EXPECT_EQ(stream.read(buffer, 0), 0u);
}

TEST_F(PackTest, WritingToAPackStreamThrowsANarrowText)
{
    cPackFile pack(writePack({{"a.txt", "abc", 0}}));
    cPackStream stream("a.txt", &pack);
    const std::string unsupported = "This function is unsupported.";
    // Each write-side call throws the same std::string, where the disk stream without a file
    // returns 0.
    EXPECT_EQ(thrownText([&] { stream.write("x", 1); }), unsupported);
    EXPECT_EQ(thrownText([&] { stream.writeString(cNarrowString("x")); }), unsupported);
    EXPECT_EQ(thrownText([&] { stream.writeWideString(cWideString(L"x")); }), unsupported);
    EXPECT_EQ(thrownText([&] { stream.flush(); }), unsupported);
    EXPECT_EQ(thrownText([&] { stream.checksum(); }), unsupported);
}

TEST_F(PackTest, StringsAreReadThroughTheEntryAndLimitedToIt)
{
    std::string wide;
    putLe32(wide, 3);
    wide += std::string("h\0i\0\x01\xD8", 6); // "hi" and a lone surrogate
    const std::string contents = streamString("hello", 5) + wide + streamString("cut", 1000);
    cPackFile pack(writePack({{"s.bin", contents, 0x77}}));
    cPackStream stream("s.bin", &pack);

    cNarrowString narrow("old");
    // The narrow string takes 4 + 5 = 9 bytes and the wide one 4 + 3 × 2 = 10; the lone surrogate
    // is kept as the value 0xD801.
    EXPECT_EQ(stream.readString(narrow), 9u);
    EXPECT_EQ(narrow.str(), "hello");
    cWideString text;
    EXPECT_EQ(stream.readWideString(text), 10u);
    EXPECT_EQ(text.str(), std::wstring(L"hi") + static_cast<wchar_t>(0xD801));
    // A count beyond the entry reads only what the entry holds.
    EXPECT_EQ(stream.readString(narrow), 7u);
    EXPECT_EQ(narrow.str(), "cut");
    EXPECT_EQ(stream.readString(narrow), 0u);
    EXPECT_TRUE(narrow.empty());
}

TEST_F(PackTest, HugeWideCountDoesNotOverflow)
{
    std::string contents;
    putLe32(contents, 0x80000001u); // twice this wraps to 2 in 32 bits
    contents += std::string("a\0b\0", 4);
    cPackFile pack(writePack({{"w", contents, 0}}));
    cPackStream stream("w", &pack);
    cWideString text;
    // Doubling the count in 32 bits would allow only 2 bytes and one letter; consuming 4 + 4 = 8
    // and reading both letters shows the reader avoids that wrap.
    EXPECT_EQ(stream.readWideString(text), 8u);
    EXPECT_EQ(text.str(), L"ab");
}

TEST_F(PackTest, DamagedPacksGiveTheReadErrorNeverACrash)
{
    const std::string full = makePack({{"first.txt", sampleContents(30), 3}, {"second", "zz", 4}}, 0x01020304);
    // The index is the 16-byte header plus, per entry, a length byte, the name and a 16-byte
    // record: 16 + 26 + 23 = 65.
    const size_t indexEnd = 16 + (1 + 9 + 16) + (1 + 6 + 16);
    const std::string path = m_folder / "cut.qrf";
    const std::string readError = "An error has occurred while reading the pack file \"" + path + "\".";
    for (size_t length = 0; length < full.size(); ++length) {
        writeBytes(path, full.substr(0, length));
        const std::string text = thrownText([&] { cPackFile pack(path); });
        // Cut in the index: the read fails; cut in the contents: the first entry
        // that no longer fits is named.
        const std::string entry = length < indexEnd + 30 ? "first.txt" : "second";
        // first.txt fills bytes 65 to 94, so a length of 65 to 94 cuts it (it ends at 95); a
        // length of 95 or 96 cuts only second, which ends at 97.
        const std::string expected =
            length < indexEnd ? readError
                              : "The pack file \"" + path + "\" is damaged: the entry \"" + entry + "\" ends at byte " +
                                    std::to_string(entry == "second" ? indexEnd + 32 : indexEnd + 30) +
                                    ", past the end of the file (" + std::to_string(length) + " bytes).";
        EXPECT_EQ(text, expected) << "length " << length;
    }

    // A count that the file cannot hold is refused before anything is sized by it.
    std::string many = full;
    // Bytes 4 to 7 hold the entry count, and 0xFFFFFFFF entries cannot fit in the file.
    many[4] = many[5] = many[6] = many[7] = '\xFF';
    writeBytes(path, many);
    EXPECT_EQ(thrownText([&] { cPackFile pack(path); }), readError);
}

// A record the file cannot hold is refused when the pack opens, naming the
// entry, before any reader sizes a buffer by it.
TEST_F(PackTest, ARecordOutsideTheContentsIsRefusedAtOnce)
{
    const std::string path = m_folder / "bad.qrf";
    // The record of "far" starts at byte 16 + 1 + 3 = 20: unused, offset, size, key.
    const struct {
        const char* what;
        uint32_t offset;
        uint32_t size;
        std::string problem;
    } cases[] = {
        {"a size of almost 4 GB", 36, 0xFFFFFFF0u, "ends at byte 4294967316, past the end of the file (39 bytes)"},
        {"an offset behind the end", 0xFFFFFFFFu, 3, "ends at byte 4294967298, past the end of the file (39 bytes)"},
        {"an entry over the header", 0, 3, "starts at byte 0, inside the pack's index (36 bytes)"},
        {"an entry over its own record", 30, 6, "starts at byte 30, inside the pack's index (36 bytes)"},
    };
    // End bytes are computed beyond 32 bits: 36 + 0xFFFFFFF0 = 4294967316 and 0xFFFFFFFF + 3 =
    // 4294967298; offsets 0 and 30 fall inside the 36-byte index.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = makePack({{"far", "abc", 0}}, 0);
        ASSERT_EQ(bytes.size(), 39u);
        std::string fields;
        putLe32(fields, c.offset);
        putLe32(fields, c.size);
        bytes.replace(24, 8, fields);
        writeBytes(path, bytes);
        EXPECT_EQ(thrownText([&] { cPackFile pack(path); }),
                  "The pack file \"" + path + "\" is damaged: the entry \"far\" " + c.problem + ".");
    }
    // The longest name a pack holds, of any bytes: the message shows them escaped, never raw.
    std::string name = "\x01\x1B[2j\xFF\n\x7F\\caf\xC3\xA9";
    // Control bytes, 0x7F and the lone 0xFF are shown as \xNN and the backslash is doubled, while
    // the valid UTF-8 é passes through; 255 is the most the one-byte length can hold.
    const std::string shown = "\\x01\\x1B[2j\\xFF\\x0A\\x7F\\\\caf\xC3\xA9" + std::string(255 - name.size(), 'x');
    name += std::string(255 - name.size(), 'x');
    std::string named = makePack({{name, "abc", 0}}, 0x5A3C9E71);
    std::string fields;
    putLe32(fields, 0xFFFFFFF0u);
    // The record starts at 16 + 1 + 255 = 272, so byte 276 is its offset field; 0xFFFFFFF0 + 3
    // gives an end of 4294967283.
    named.replace(16 + 1 + 255 + 4, 4, fields);
    writeBytes(path, named);
    EXPECT_EQ(thrownText([&] { cPackFile pack(path); }),
              "The pack file \"" + path + "\" is damaged: the entry \"" + shown +
                  "\" ends at byte 4294967283, past the end of the file (" + std::to_string(named.size()) + " bytes).");

    // An empty entry may stand anywhere in the file, its end included.
    std::string bytes = makePack({{"far", "abc", 0}, {"e", "", 0}}, 0);
    writeBytes(path, bytes);
    // The empty entry e starts exactly at the file's size and is still accepted.
    EXPECT_NO_THROW(cPackFile pack(path));
}

} // namespace
