/*
 * Checks cPackWriter from two sides: directly through cPackFile and cPackStream, and through
 * cFileManager, which must serve a packed tree exactly as it serves the loose one. A pack keeps
 * names lower case in the order they were added. It refuses empty names, over-long names and names
 * that duplicate another without regard to case. The same seed yields the same bytes, and each
 * entry is changed under its own key. Files are written to temporary places, named per process or
 * placed under cTestRoots, before they are read back.
 */
#include "engine/files/cPackFile.h"
#include "engine/files/cPackStream.h"
#include "tools/cPackWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The process id in the name keeps parallel runs apart.
std::string tempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("ovenrush-writer-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

TEST(PackWriter, PackReadsBackEntryByEntry)
{
    cPackWriter writer(42);
    const std::string longText(300, 'q');
    ASSERT_TRUE(writer.add("Config/Config.INI", "settings"));
    ASSERT_TRUE(writer.add("game/abcdefg.bin", longText));
    ASSERT_TRUE(writer.add("e", ""));
    // Refused because names compare without case: it lower-cases to the first entry's name.
    EXPECT_FALSE(writer.add("CONFIG/config.ini", "again"));
    EXPECT_FALSE(writer.add("", "x"));
    // A 256-character name is refused.
    EXPECT_FALSE(writer.add(std::string(256, 'n'), "x"));

    const std::string path = tempPath("a.qrf");
    ASSERT_TRUE(writer.write(path));
    {
        cPackFile pack(path);
        const std::vector<cNarrowString> names{"config/config.ini", "game/abcdefg.bin", "e"};
        EXPECT_EQ(pack.getNames(), names);
        for (const auto& [name, contents] : {std::pair<std::string, std::string>{"config/config.ini", "settings"},
                                             {"game/abcdefg.bin", longText},
                                             {"e", ""}}) {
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

#include "engine/base/utf.h"
#include "engine/files/testRoots.h"
#include "engine/storage/cFileManager.h"

namespace {

// The same tree served loose and packed must read the same through the file manager.
TEST(PackWriter, PackedTreeReadsLikeTheLooseTree)
{
    const filetest::cTestRoots roots;
    const std::filesystem::path base = roots.path();
    // The contents cover a UTF-16 text behind its two-byte mark, binary bytes, a nested path and
    // an empty file, so both reads must keep every byte as it is.
    const std::vector<std::pair<std::string, std::string>> files{
        {"Config/Config.ini", "\xFF\xFE" + utf16ToBytes(u"[Game]\r\napp_folder=T\r\n")},
        {"Menu/Title.png", std::string(100, '\x89')},
        {"Packs/Paths/1.xml", "<path/>"},
        {"empty.txt", ""},
    };
    for (const auto& [name, contents] : files) {
        std::filesystem::create_directories((base / "loose" / name).parent_path());
        // Written in binary mode so the bytes on disk match the contents exactly.
        std::ofstream(base / "loose" / name, std::ios::binary) << contents;
    }
    std::filesystem::create_directories(base / "packed");
    cPackWriter writer(3);
    for (const auto& [name, contents] : files)
        ASSERT_TRUE(writer.add(name, contents));
    // The packed root holds only this pack file, named with the qrf extension the manager is given
    // below.
    ASSERT_TRUE(writer.write((base / "packed/data.qrf").string()));

    // The same checks run against both roots, so any difference between the loose and packed reads
    // fails here.
    for (const char* folder : {"loose", "packed"}) {
        cFileManager manager(cNarrowString((base / folder).string()), cNarrowString("qrf"));
        auto readAll = [&](const std::string& name) {
            auto stream = manager.openFile(cNarrowString(name));
            std::string got(stream->getSize(), '\0');
            // Shrinks to the count actually read, so a short read shows up as a mismatch.
            got.resize(stream->read(got.data(), stream->getSize()));
            return got;
        };
        for (const auto& [name, contents] : files)
            EXPECT_EQ(readAll(name), contents) << folder << " " << name;
        // An upper-case name reads the same file, so lookups ignore case in both trees.
        EXPECT_EQ(readAll("MENU/TITLE.PNG"), files[1].second) << folder;
        // Both roots report the same common folder, the one cTestRoots provides.
        EXPECT_EQ(manager.getCommonFolder().str(), roots.common());
    }
}

} // namespace
