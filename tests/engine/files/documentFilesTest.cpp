/*
 * Writes two ini files and a UTF-16 XML document into the fixture's data folder, then opens them
 * through the file manager held in files by lowercase name. It checks the names, groups, values
 * and child counts they report, and the texts thrown when a file is not found.
 */
#include "engine/config/cIniFile.h"
#include "engine/config/cTextDocument.h"
#include "engine/storage/fileManagerFixture.h"
#include "testByteStream.h"

using namespace filetest;

namespace {

TEST_F(FileManagerTest, DocumentsAreReadThroughTheFileManager)
{
    writeBytes(data("Config/O_Oven.ini"), iniBytes("[COMMON]\nspeed=3\n"));
    writeBytes(data("Packs/Paths/1.xml"), utf16Document("<Paths count=\"4\"><Point id=\"1\"/></Paths>"));
    writeBytes(data("Config/plain.ini"), "[COMMON]\r\nspeed=3\r\n");
    auto files = make();

    const cIniFile ini("config/o_oven.ini", 11);
    EXPECT_EQ(ini.getName().str(), "config/o_oven.ini");
    EXPECT_EQ(ini.getGroup(), 11);
    cWideString value;
    ini.value(value, L"COMMON", L"speed");
    EXPECT_EQ(value.str(), L"3");
    EXPECT_TRUE(cIniFile("config/plain.ini", 0).entries().empty()) << "8-bit text reads as empty";

    const cTextDocument document("packs/paths/1.xml", 14);
    EXPECT_EQ(document.getGroup(), 14);
    EXPECT_EQ(document.countChildren("Point"), 1u);

    // The not-found text shows the requested name lowercased, so "Config/None.ini" appears as
    // "config/none.ini".
    EXPECT_EQ(thrownText([] { cIniFile("Config/None.ini", 0); }), "File \"config/none.ini\" has not found.");
    EXPECT_EQ(thrownText([] { cTextDocument("Packs/None.xml", 0); }), "File \"packs/none.xml\" has not found.");
    // Once the file manager is dropped, even the existing O_Oven.ini is unknown.
    files.reset();
    EXPECT_EQ(thrownText([] { cIniFile("Config/O_Oven.ini", 0); }), "File \"config/o_oven.ini\" has not found.")
        << "without a file manager no file is known";
}

} // namespace
