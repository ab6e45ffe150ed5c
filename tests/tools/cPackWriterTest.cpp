/*
 * Checks that cPackWriter builds a pack which cPackFile and cPackStream read back, and that its
 * bytes depend only on the seed. Names are stored lower case in the order they were added. The
 * writer refuses empty names, over-long names and names that duplicate another without regard to
 * case. The pack is written to a temporary file and removed once the reader's scope closes.
 */
#include "engine/core/cPackFile.h"
#include "engine/core/cPackStream.h"
#include "tools/cPackWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The process id in the name keeps parallel runs from writing the same file.
std::string tempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("ovenrush-writer-" + std::to_string(::getpid()) + "-" + name)).string();
}

TEST(PackWriter, PackReadsBackEntryByEntry)
{
    cPackWriter writer(42);
    const std::string longText(300, 'q');
    ASSERT_TRUE(writer.add("Config/Config.INI", "settings"));
    ASSERT_TRUE(writer.add("game/abcdefg.bin", longText));
    ASSERT_TRUE(writer.add("e", ""));
    // Refused because it matches config/config.ini once lower-cased.
    EXPECT_FALSE(writer.add("CONFIG/config.ini", "again"));
    EXPECT_FALSE(writer.add("", "x"));
    EXPECT_FALSE(writer.add(std::string(256, 'n'), "x"));

    const std::string path = tempPath("a.qrf");
    ASSERT_TRUE(writer.write(path));
    {
        // The reader lives in its own scope so that the file is closed before it is removed.
        cPackFile pack(path);
        const std::vector<cNarrowString> names {"config/config.ini", "game/abcdefg.bin", "e"};
        EXPECT_EQ(pack.getNames(), names);
        for (const auto& [name, contents] : {std::pair<std::string, std::string> {"config/config.ini", "settings"},
                 {"game/abcdefg.bin", longText}, {"e", ""}}) {
            cPackStream stream(name, &pack);
            std::string got(stream.getSize(), '\0');
            EXPECT_EQ(stream.read(got.data(), stream.getSize()), contents.size());
            EXPECT_EQ(got, contents) << name;
        }
    }
    std::filesystem::remove(path);
}

TEST(PackWriter, SeedFixesTheBytesAndTheKeysVaryWithIt)
{
    auto build = [](uint32_t seed) {
        cPackWriter writer(seed);
        writer.add("menu/a.png", std::string(40, 'a'));
        writer.add("menu/b.png", std::string(40, 'a'));
        return writer.bytes();
    };
    EXPECT_EQ(build(7), build(7));
    EXPECT_NE(build(7), build(8));
    // The two entries' first bytes differ: each entry has its own key.
    const std::string bytes = build(7);
    // The test takes the two 40-byte entries as the last 80 bytes. Only the first 20 bytes of each
    // are changed, and the rest stay plain.
    const size_t contents = bytes.size() - 80;
    EXPECT_NE(bytes.substr(contents, 20), bytes.substr(contents + 40, 20));
    EXPECT_EQ(bytes.substr(contents + 20, 20), std::string(20, 'a'));
}

} // namespace
