// Task documents that once made the XML parser read past its text: every file
// under tests/fixtures/hearthkey parses, or fails, without a crash.
#include "gameexplorer/taskShortcuts.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(DamagedTaskDocuments, CutCharactersAtTheEndNeverReadPastTheText)
{
    const std::filesystem::path folder = OVENRUSH_SOURCE_DIR "/tests/fixtures/hearthkey";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        TiXmlDocument document;
        parseTaskDocument(document, bytes.str());
        ++files;
    }
    EXPECT_GE(files, 2);
    // A name cut inside a character at the very end, alone.
    TiXmlDocument cut;
    parseTaskDocument(cut, "<a" + std::string(3, '\xEF'));
}

TEST(DamagedTaskDocuments, LineEndsAreNormalisedAsAFileLoadDoes)
{
    TiXmlDocument document;
    ASSERT_TRUE(parseTaskDocument(document, "<GameTasks>\r\n<PlayTasks>\r<Task/></PlayTasks></GameTasks>"));
    ASSERT_NE(document.RootElement(), nullptr);
    EXPECT_NE(document.RootElement()->FirstChildElement("PlayTasks"), nullptr);
}

} // namespace
