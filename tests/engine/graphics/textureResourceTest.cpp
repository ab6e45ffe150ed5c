/*
 * Tests texture resources loaded through the resource manager: names matched regardless of case,
 * textures larger than their pictures, and one texture shared by files with identical bytes. Also
 * covered are the getters' kind checks, the error text for undecodable or missing files, loads fed
 * by files prepared ahead on a worker, and the refusal when there is no graphics device. Each test
 * writes its files first, then starts the screen, loads by name and inspects the resource.
 */
#include "graphicsFixture.h"

#include "engine/resources/cFilesAhead.h"
#include "platform/gpu/cTexture.h"

using namespace graphicstest;

namespace {

class TextureResourceTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        if (!platform::gpuAvailable())
            GTEST_SKIP() << "no GL here";
    }
};

TEST_F(TextureResourceTest, PicturesSmallerThanTheirTextureKeepBothSizes)
{
    writeTexture("Menu/Back.DDS", 300, 200, std::vector<uint32_t>(300 * 200, 0xFF102030u));
    startScreen();
    // Loading under one spelling and fetching under another shows that names are matched without
    // regard to case.
    m_resources->load("Menu/Back.dds", 12);
    cTextureResource* texture = m_resources->getTexture("MENU/back.dds");
    EXPECT_EQ(texture->getName().str(), "Menu/Back.dds") << "as the first load spells it, for messages";
    EXPECT_EQ(texture->getKind(), resourceTexture);
    // A 300x200 picture is given a 512x256 texture. The usable fractions are 300/512 = 0.5859375
    // and 200/256 = 0.78125, both exact in float, so EXPECT_EQ can compare them.
    EXPECT_EQ(texture->getTextureWidth(), 512u);
    EXPECT_EQ(texture->getTextureHeight(), 256u);
    EXPECT_EQ(texture->getImageWidth(), 300u);
    EXPECT_EQ(texture->getImageHeight(), 200u);
    EXPECT_EQ(texture->getUsableWidth(), 0.5859375f);
    EXPECT_EQ(texture->getUsableHeight(), 0.78125f);
    ASSERT_NE(texture->getTexture(), nullptr);

    // Unloading works under yet another spelling, after which any getter throws for that name.
    m_resources->unloadByName("menu/BACK.dds");
    EXPECT_EQ(thrownText([&] { m_resources->getTexture("Menu/Back.dds"); }), "Resource 'Menu/Back.dds' is not loaded.");
}

// One picture under several names holds its texels once, and only while one of them shows it.
TEST_F(TextureResourceTest, FilesWithTheSameBytesShareOneTexture)
{
    std::vector<uint32_t> pixels(30 * 20, 0xFF102030u);
    writeTexture("Shop/1/a.dds", 30, 20, pixels);
    writeTexture("Shop/2/a.dds", 30, 20, pixels);
    // Changing the last of the 600 pixels makes b.dds differ from the a.dds files by a single
    // texel.
    pixels[599] = 0xFF102031u;
    writeTexture("Shop/2/b.dds", 30, 20, pixels);
    startScreen();
    for (const char* name : {"Shop/1/a.dds", "Shop/2/a.dds", "Shop/2/b.dds"})
        m_resources->load(name, 3);
    const cTextureResource* first = m_resources->getTexture("Shop/1/a.dds");
    const cTextureResource* same = m_resources->getTexture("Shop/2/a.dds");
    const cTextureResource* other = m_resources->getTexture("Shop/2/b.dds");
    ASSERT_NE(first->getTexture(), nullptr);
    EXPECT_EQ(same->getTexture(), first->getTexture());
    EXPECT_NE(other->getTexture(), first->getTexture()) << "one texel apart";
    EXPECT_EQ(same->getImageWidth(), 30u);
    EXPECT_EQ(same->getImageHeight(), 20u);
    EXPECT_EQ(same->getUsableWidth(), first->getUsableWidth());
    EXPECT_EQ(same->getUsableHeight(), first->getUsableHeight());

    // The texture outlives the name it was made for while another shows it.
    const uint64_t serial = first->getTexture()->serial();
    // The static gone() count is sampled here, so the checks below measure only the destructions
    // caused by these unloads.
    const uint64_t gone = platform::cTexture::gone();
    // Dropping one of two names that share the texture destroys nothing. Dropping the second
    // destroys exactly one texture.
    m_resources->unloadByName("Shop/1/a.dds");
    EXPECT_EQ(platform::cTexture::gone(), gone);
    EXPECT_EQ(same->getTexture()->serial(), serial);
    m_resources->unloadByName("Shop/2/a.dds");
    EXPECT_EQ(platform::cTexture::gone(), gone + 1);
    // Once the last name is gone the texture is not kept, so reloading creates one with a new
    // serial.
    m_resources->load("Shop/1/a.dds", 3);
    EXPECT_NE(m_resources->getTexture("Shop/1/a.dds")->getTexture()->serial(), serial) << "made anew";
}

TEST_F(TextureResourceTest, TheGettersCheckTheKind)
{
    writeTexture("a.dds", 1, 1, {0xFFFFFFFFu});
    // An ini resource beside a texture lets each getter be tried on a resource of the other kind.
    writeBytes(data("b.ini"), iniBytes("[A]\n"));
    startScreen();
    m_resources->load("a.dds", 1);
    m_resources->load("b.ini", 1);
    EXPECT_EQ(thrownText([&] { m_resources->getTexture("b.ini"); }), "Wrong resource type.");
    EXPECT_EQ(thrownText([&] { m_resources->getIniFile("a.dds"); }), "Wrong resource type.");
}

// The error names the damaged file as the data names it, then why its picture cannot be
// decoded: the graphics driver has no part in it.
TEST_F(TextureResourceTest, DamagedFilesRaiseTheTextureCreationErrorNamingTheFile)
{
    // A damaged file and an empty file must both fail while decoding, not while being opened.
    writeBytes(data("Menu/Bad.png"), "\x89PNG\r\n\x1a\nnot really");
    writeBytes(data("empty.bmp"), "");
    startScreen();
    for (const char* name : {"Menu/Bad.png", "empty.bmp"}) {
        SCOPED_TRACE(name);
        const std::string text = thrownText([&] { m_resources->load(name, 1); });
        EXPECT_EQ(
            text.rfind(std::string("The texture '") + name + "' cannot be read.\nIts picture cannot be decoded: ", 0),
            0u)
            << text;
        EXPECT_EQ(text.find("OpenGL"), std::string::npos) << text;
        // The thrown text is also left as the error call stack, and a failed load leaves nothing
        // registered under the name.
        EXPECT_EQ(getErrorCallStack().str(), text);
        EXPECT_FALSE(m_resources->isLoaded(name));
    }
    // A file that does not exist fails before any decoding, with a message of its own.
    EXPECT_EQ(thrownText([&] { m_resources->load("missing.png", 1); }), "File \"missing.png\" has not found.");
}

// A file read and decoded on the load's worker makes the texture a load here makes (shared with
// a file of the same bytes), and a damaged or missing one fails with the same words.
TEST_F(TextureResourceTest, AFileReadAheadOnTheWorkerMakesWhatALoadHereMakes)
{
    // Pixels are derived from their index, so the content is not uniform. Both files below get the
    // same bytes.
    std::vector<uint32_t> pixels(300 * 200);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    writeTexture("Menu/Ahead.dds", 300, 200, pixels);
    writeTexture("Menu/Here.dds", 300, 200, pixels);
    writeBytes(data("Menu/Bad.png"), "\x89PNG\r\n\x1a\nnot really");
    startScreen();
    const std::vector<const char*> names = {"Menu/Ahead.dds", "Menu/Bad.png", "missing.png"};
    std::vector<cFilesAhead::cJob> jobs;
    for (const char* name : names) {
        // Whether a file is a texture is judged from its name alone, so the missing file is queued
        // as a job too.
        ASSERT_TRUE(cTextureResource::isTextureFile(name)) << name;
        jobs.push_back({name, &cTextureResource::prepareAhead});
    }
    // take(i, ...) hands over the i-th job's result, which is null for a file that could not be
    // read.
    cFilesAhead ahead(std::move(jobs));
    std::vector<std::string> texts;
    for (size_t i = 0; i < names.size(); ++i) {
        std::unique_ptr<cPreparedFile> prepared;
        ahead.take(i, prepared);
        EXPECT_EQ(prepared == nullptr, i == 2) << names[i] << ": prepared unless missing";
        // Each load receives its prepared file by move, and thrownText records either the thrown
        // text or "(nothing thrown)".
        texts.push_back(thrownText([&] { m_resources->load(names[i], 1, std::move(prepared)); }));
    }
    EXPECT_EQ(texts[0], "(nothing thrown)");
    // The same bytes loaded here, without preparation, must reach the texture that the worker path
    // made.
    m_resources->load("Menu/Here.dds", 1);
    const cTextureResource* early = m_resources->getTexture("Menu/Ahead.dds");
    const cTextureResource* here = m_resources->getTexture("Menu/Here.dds");
    ASSERT_NE(early->getTexture(), nullptr);
    EXPECT_EQ(early->getTexture(), here->getTexture()) << "the same bytes, one texture";
    EXPECT_EQ(early->getImageWidth(), 300u);
    EXPECT_EQ(early->getImageHeight(), 200u);
    EXPECT_EQ(early->getTextureWidth(), here->getTextureWidth());
    EXPECT_EQ(early->getUsableHeight(), here->getUsableHeight());
    EXPECT_EQ(texts[1].rfind("The texture 'Menu/Bad.png' cannot be read.\n", 0), 0u) << texts[1];
    EXPECT_EQ(texts[2], "File \"missing.png\" has not found.");
    EXPECT_FALSE(cTextureResource::isTextureFile("a.ini"));
}

TEST_F(TextureResourceTest, NoTextureWithoutTheGraphicsManager)
{
    writeTexture("a.dds", 1, 1, {0xFFFFFFFFu});
    writeSettings("");
    startManagers();
    // There are managers but no cGraphics, so the texture load is refused with this message.
    EXPECT_EQ(thrownText([&] { m_resources->load("a.dds", 1); }),
              "The texture 'a.dds' cannot be loaded without the graphics device.");
}

} // namespace
