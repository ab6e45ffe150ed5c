/*
 * Exercises the resource manager over files written into the fixture's data folder. Names match
 * whatever their letter case, and a resource keeps the group of its first load. Unknown extensions
 * and kinds are ignored or refused, and getters throw on missing or mismatched resources. SetUp
 * writes the files before it makes the file manager, then makes one resource manager and registers
 * the engine's kinds in it; TearDown frees the two in reverse order.
 */
#include "engine/config/cIniReader.h"
#include "engine/config/cTextNode.h"
#include "engine/core/resourceKinds.h"
#include "engine/files/testByteStream.h"
#include "engine/resources/cResourceManager.h"
#include "engine/sprites/cCurveFunction.h"
#include "engine/storage/fileManagerFixture.h"

using namespace filetest;

namespace {

class ResourceManagerTest : public FileManagerTest {
protected:
    void SetUp() override
    {
        FileManagerTest::SetUp();
        // The file names on disk are in mixed case, and the tests look them up in other cases.
        writeBytes(data("Config/Menu.INI"), iniBytes("[COMMON]\nspeed=5\n"));
        writeBytes(data("Config/other.ini"), iniBytes("[COMMON]\nspeed=6\n"));
        writeBytes(data("Config/notes.txt"), "plain");
        writeBytes(data("Packs/Paths.xml"), utf16Document("<Paths count=\"2\"/>"));
        writeBytes(data("Packs/Curves.crv"),
                   utf16Document("<Curves count=\"1\"><Curve1 name=\"Flat\" point_count=\"1\"><Point1 position=\"0,5\" "
                                 "left_anchor=\"0,0\" right_anchor=\"0,0\"/></Curve1></Curves>"));
        // The file manager is made only once the files exist; a file written later needs the
        // rescan shown in the parse-error test.
        m_files = make();
        m_resources = std::make_unique<cResourceManager>();
        registerResourceKinds(*m_resources);
    }
    void TearDown() override
    {
        // The resource manager goes first, before the file manager it loaded through.
        m_resources.reset();
        m_files.reset();
    }

    std::unique_ptr<cFileManager> m_files;
    std::unique_ptr<cResourceManager> m_resources;
};

TEST_F(ResourceManagerTest, NamesAreCaseBlindAndTheFirstLoadKeepsItsGroup)
{
    m_resources->load("Config/Menu.INI", 12);
    // This is the same file in another case: the second load finds it already loaded and leaves
    // its group at 12, so releasing group 13 below keeps it.
    m_resources->load("CONFIG/menu.ini", 13);
    cWideString speed;
    m_resources->getIniFile("config/MENU.ini")->value(speed, L"COMMON", L"speed");
    EXPECT_EQ(speed.str(), L"5");

    m_resources->releaseGroup(13);
    EXPECT_TRUE(m_resources->isLoaded("config/menu.ini"));
    m_resources->releaseGroup(12);
    EXPECT_FALSE(m_resources->isLoaded("config/menu.ini"));

    m_resources->load("Config/Menu.INI", 12);
    m_resources->unloadByName("CoNfIg/MeNu.InI");
    EXPECT_FALSE(m_resources->isLoaded("config/menu.ini"));
    // Unloading an unknown name and releasing an unused group must both pass without throwing.
    m_resources->unloadByName("never/loaded.ini");
    m_resources->releaseGroup(99);
}

TEST_F(ResourceManagerTest, UnknownExtensionsAreIgnored)
{
    m_resources->load("Config/notes.txt", 10);
    EXPECT_FALSE(m_resources->isLoaded("config/notes.txt"));
    // Maps the txt extension to the INI kind, after which the same load succeeds.
    m_resources->registerExtension("txt", resourceIni);
    m_resources->load("Config/notes.txt", 10);
    EXPECT_TRUE(m_resources->isLoaded("config/notes.txt")) << "a plain text file is an INI file without entries";
}

// A kind of resource from outside the manager, counting the device resets it sees.
class cNoteResource : public cResource {
public:
    using cResource::cResource;
    // The kind number that the registration below pairs with the txt extension.
    int32_t getKind() const override { return 40; }
    void releaseDeviceObjects() override { ++s_releases; }
    static inline int s_releases = 0;
};

TEST_F(ResourceManagerTest, EachKindIsMadeByTheFactoryRegisteredForIt)
{
    // A fresh manager without registerResourceKinds knows no extension, so the loads below do
    // nothing.
    m_resources.reset();
    m_resources = std::make_unique<cResourceManager>();
    for (const char* name : {"Packs/Curves.crv", "Config/Menu.INI"}) {
        m_resources->load(name, 10);
        EXPECT_FALSE(m_resources->isLoaded(name)) << "a manager knows the kinds it is given, none of its own";
    }

    cNoteResource::s_releases = 0;
    m_resources->registerKind("txt", 40, &makeResource<cNoteResource>, true);
    m_resources->load("Config/notes.txt", 10);
    ASSERT_TRUE(m_resources->isLoaded("config/notes.txt"));
    m_resources->releaseAllDeviceObjects();
    EXPECT_EQ(cNoteResource::s_releases, 1);
    // Unloading must drop the note from what releaseAllDeviceObjects reaches, so the count stays
    // at one.
    m_resources->unloadByName("config/notes.txt");
    m_resources->releaseAllDeviceObjects();
    EXPECT_EQ(cNoteResource::s_releases, 1) << "an unloaded resource leaves the device set";

    // Maps crv to kind 41, for which no factory is registered, so loading it throws.
    m_resources->registerExtension("crv", 41);
    EXPECT_EQ(thrownText([&] { m_resources->load("Packs/Curves.crv", 10); }),
              "The resource 'Packs/Curves.crv' is of an unknown kind.");
}

TEST_F(ResourceManagerTest, GettersReportMissingAndWrongKinds)
{
    m_resources->load("Config/Menu.INI", 12);
    EXPECT_EQ(thrownText([&] { m_resources->getIniFile("Config/Missing.ini"); }),
              "Resource 'Config/Missing.ini' is not loaded.");
    EXPECT_EQ(thrownText([&] { m_resources->getTextDocument("config/menu.ini"); }), "Wrong resource type.");
    EXPECT_EQ(thrownText([&] { m_resources->getFont("config/menu.ini"); }), "Wrong resource type.");
    EXPECT_EQ(thrownText([&] { m_resources->getCurve("config/menu.ini", "flat"); }), "Wrong resource type.");
}

TEST_F(ResourceManagerTest, ListsDocumentsAndCurvesLoadByFolder)
{
    m_resources->loadList("Packs", true, 10);
    EXPECT_NE(m_resources->getTextDocument("packs/paths.xml"), nullptr);
    EXPECT_FLOAT_EQ(m_resources->getCurve("Packs/Curves.crv", "FLAT")->evaluate(2.0f), 5.0f);
    EXPECT_EQ(thrownText([&] { m_resources->getCurve("packs/curves.crv", "Steep"); }),
              "The file 'packs/curves.crv' does not contains\nthe function named 'Steep'.\n");
    // Curves must still evaluate after the device objects are released and restored.
    m_resources->releaseAllDeviceObjects();
    m_resources->restoreAllDeviceObjects();
    EXPECT_FLOAT_EQ(m_resources->getCurve("packs/curves.crv", "flat")->evaluate(0.0f), 5.0f);
}

TEST_F(ResourceManagerTest, ParseErrorsPassThroughAndStoreNothing)
{
    writeBytes(data("Packs/Broken.xml"), utf16Document("<Paths><open></Paths>"));
    // Rescans so the file manager sees the file written after it was made.
    getFileManager()->scanFolder(m_files->getDataFolder(), "");
    EXPECT_THROW(m_resources->load("Packs/Broken.xml", 10), cNarrowString);
    EXPECT_FALSE(m_resources->isLoaded("packs/broken.xml"));
}

TEST_F(ResourceManagerTest, OneInstanceOnly)
{
    EXPECT_EQ(getResourceManager(), m_resources.get());
    // While the fixture's manager lives, making a second one throws.
    EXPECT_EQ(thrownText([] { cResourceManager second; }), "Object already exist.");
}

} // namespace
