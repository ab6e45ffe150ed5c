/*
 * Tests the shared keyboard-layout state that cKeyboardLayoutUser instances hold. The first user
 * reads CodePage and Language from Config/language.ini through the resource manager, then adopts
 * or loads the named system layout. Releasing the last user brings back code page 1250 and a null
 * handle. The fixture records the active layout and the layout count before each test. In TearDown
 * it destroys the user before the resources and files, unloads the layouts the test installed and
 * reactivates the starting layout. Each test writes the settings file before start() builds the
 * managers and the first user.
 */
#include "platform/input/keyboardLayout.h"
#include "engine/core/resourceKinds.h"
#include "engine/input/cKeyboardLayoutUser.h"
#include "engine/resources/cResourceManager.h"
#include "engine/storage/fileManagerFixture.h"

#include <optional>

using namespace filetest;

namespace {

class KeyboardLayoutTest : public FileManagerTest {
protected:
    void SetUp() override
    {
        FileManagerTest::SetUp();
        // Captured before any user exists, so tests can compare the game's layout against it and
        // TearDown can switch back to it.
        m_startLayout = platform::activeKeyboardLayout();
        m_startCount = platform::keyboardLayoutCount();
    }
    void TearDown() override
    {
        // The user goes first, ahead of the resource and file managers that start() created before
        // it.
        m_user.reset();
        m_resources.reset();
        m_files.reset();
        // Layouts from install() are unloaded only here, after the user is gone, because
        // AnInstalledLayoutIsActivatedAndNotUnloaded expects the user itself to leave them loaded.
        for (platform::KeyboardLayout layout : m_installed)
            platform::unloadKeyboardLayout(layout);
        platform::activateKeyboardLayout(m_startLayout);
    }

    void writeLanguage(const std::string& lines) { writeBytes(data("Config/language.ini"), iniBytes(lines)); }
    // The order matters: files first so the settings file is reachable, then the resource manager
    // with document kinds registered, then the user, whose construction reads language.ini.
    void start()
    {
        m_files = make();
        m_resources = std::make_unique<cResourceManager>();
        registerDocumentKinds(*m_resources);
        // emplace destroys any earlier user before it constructs the new one in place.
        m_user.emplace();
    }
    // A layout the system has but does not use at the moment.
    void install(const char* name) { m_installed.push_back(platform::loadKeyboardLayout(name, false)); }

    std::unique_ptr<cFileManager> m_files;
    std::unique_ptr<cResourceManager> m_resources;
    // Held in an optional so a test can end the user's lifetime with reset() at a chosen point and
    // then check the released state.
    std::optional<cKeyboardLayoutUser> m_user;
    std::vector<platform::KeyboardLayout> m_installed;
    // A handle of 0 means no layout, which is also what getKeyboardLayoutHandle() returns after
    // the last release.
    platform::KeyboardLayout m_startLayout = 0;
    uint32_t m_startCount = 0;
};

} // namespace

TEST_F(KeyboardLayoutTest, TheActiveLayoutIsUsedAndKept)
{
    // The test requires this language to be the layout already active at start, so the user adopts
    // that layout instead of loading one and does not mark it as loaded by the game.
    writeLanguage("[Localization]\nCodePage=1252\nLanguage=\"00000409\"\n");
    start();
    EXPECT_EQ(getKeyboardCodePage(), 1252u);
    EXPECT_EQ(getKeyboardLayoutHandle(), m_startLayout);
    EXPECT_FALSE(isKeyboardLayoutLoadedByGame());
    EXPECT_EQ(platform::keyboardLayoutCount(), m_startCount);
    EXPECT_FALSE(m_resources->isLoaded("config/language.ini")) << "the settings file is given back at once";

    // Dropping the only user returns to the defaults: no users, a null handle, code page 1250, and
    // the layout count unchanged.
    m_user.reset();
    EXPECT_EQ(getKeyboardLayoutUserCount(), 0u);
    EXPECT_EQ(getKeyboardLayoutHandle(), 0u);
    EXPECT_EQ(getKeyboardCodePage(), 1250u);
    EXPECT_EQ(platform::keyboardLayoutCount(), m_startCount);
}

TEST_F(KeyboardLayoutTest, AnInstalledLayoutIsActivatedAndNotUnloaded)
{
    // Loaded without being activated, so the layout exists before the game starts; the user must
    // activate it but must not treat it as its own.
    install("00000415");
    writeLanguage("[Localization]\nCodePage=1250\nLanguage=\"00000415\"\n");
    start();
    EXPECT_EQ(platform::activeKeyboardLayoutName(), "00000415");
    EXPECT_EQ(getKeyboardLayoutHandle(), m_installed[0]);
    EXPECT_FALSE(isKeyboardLayoutLoadedByGame());

    // Somebody else switches layouts; the game takes its own back before it reads typing.
    platform::activateKeyboardLayout(m_startLayout);
    // Reasserts the handle the game chose, here m_installed[0], over whatever layout is active
    // now.
    activateKeyboardLayout();
    EXPECT_EQ(platform::activeKeyboardLayout(), m_installed[0]);

    m_user.reset();
    EXPECT_EQ(platform::keyboardLayoutCount(), m_startCount + 1) << "the system's layout stays installed";
}

TEST_F(KeyboardLayoutTest, AMissingLayoutIsLoadedAndUnloadedAtTheEnd)
{
    writeLanguage("[Localization]\nCodePage=1252\nLanguage=\"00000407\"\n");
    start();
    // This layout is not present at start, so the user loads it and marks it as its own, and the
    // system count goes up by one.
    EXPECT_TRUE(isKeyboardLayoutLoadedByGame());
    EXPECT_NE(getKeyboardLayoutHandle(), 0u);
    EXPECT_EQ(platform::activeKeyboardLayoutName(), "00000407");
    EXPECT_EQ(platform::keyboardLayoutCount(), m_startCount + 1);

    // Release unloads only what the game loaded, so the count returns to the starting value.
    m_user.reset();
    EXPECT_EQ(platform::keyboardLayoutCount(), m_startCount);
    EXPECT_FALSE(isKeyboardLayoutLoadedByGame());
    EXPECT_EQ(getKeyboardCodePage(), 1250u);
}

TEST_F(KeyboardLayoutTest, MissingKeysLeaveTheStartingCodePageAndNoLayout)
{
    // A section with neither key: the code page stays at 1250 and no layout is looked up or
    // activated.
    writeLanguage("[Localization]\n");
    start();
    EXPECT_EQ(getKeyboardCodePage(), 1250u);
    EXPECT_EQ(getKeyboardLayoutHandle(), 0u) << "an empty layout name is not loadable";
    EXPECT_EQ(platform::activeKeyboardLayout(), m_startLayout);
    // Under 1250, byte 0xE8 becomes U+010D, the same pair the first row of the table in
    // TypedBytesBecomeUtf16UnderTheCodePage checks.
    EXPECT_EQ(toWideChar(0xE8), u'\u010D') << "typing still converts with the code page";
}

TEST_F(KeyboardLayoutTest, OnlyTheFirstUserReadsTheSettings)
{
    writeLanguage("[Localization]\nCodePage=1252\nLanguage=\"00000409\"\n");
    start();
    // The file is rewritten after the first user exists, to show that later users do not read it
    // again.
    writeLanguage("[Localization]\nCodePage=1250\nLanguage=\"00000409\"\n");
    {
        // A second user only raises the count to 2; the code page stays 1252 from the first read.
        cKeyboardLayoutUser second;
        EXPECT_EQ(getKeyboardLayoutUserCount(), 2u);
        EXPECT_EQ(getKeyboardCodePage(), 1252u);
    }
    EXPECT_EQ(getKeyboardCodePage(), 1252u) << "one user still holds the state";
    // The first release takes the count from 1 to 0.
    releaseKeyboardLayout();
    releaseKeyboardLayout(); // one release too many is ignored
    EXPECT_EQ(getKeyboardLayoutUserCount(), 0u);
    // Destroying m_user after the count has already reached zero must leave it at 0, not wrap it
    // around.
    m_user.reset();
    EXPECT_EQ(getKeyboardLayoutUserCount(), 0u);
}

TEST_F(KeyboardLayoutTest, WithoutTheSettingsFileTheResourceErrorIsRaised)
{
    // The same setup as start(), but language.ini is never written, so the first user's read
    // fails.
    m_files = make();
    m_resources = std::make_unique<cResourceManager>();
    registerDocumentKinds(*m_resources);
    // The error thrown out of the constructor must name the missing file, and a failed
    // construction must not leave a counted user behind.
    const std::string text = thrownText([] { cKeyboardLayoutUser user; });
    EXPECT_NE(text.find("language.ini"), std::string::npos) << text;
    EXPECT_EQ(getKeyboardLayoutUserCount(), 0u);
}

TEST_F(KeyboardLayoutTest, TypedBytesBecomeUtf16UnderTheCodePage)
{
    // Each row gives a code page, a typed byte and the expected UTF-16 unit. 'A' maps to itself,
    // 0x81 under 1252 is expected to yield 0, and 0xE8 differs between the two pages.
    const struct {
        uint32_t codePage;
        uint8_t byte;
        char16_t unit;
    } cases[] = {
        {1250, 0xE8, u'\u010D'}, {1252, 0xE8, u'\u00E8'}, {1252, 'A', u'A'},
        {1250, 0x8A, u'\u0160'}, {1252, 0x80, u'\u20AC'}, {1252, 0x81, 0},
    };
    // Each case rebuilds the managers and the user from scratch, because only the first user reads
    // the code page.
    for (const auto& c : cases) {
        writeLanguage("[Localization]\nCodePage=" + std::to_string(c.codePage) + "\nLanguage=\"00000409\"\n");
        start();
        EXPECT_EQ(toWideChar(c.byte), c.unit) << c.codePage << " " << int(c.byte);
        // Torn down in the same order as TearDown, so the next start() begins with no users.
        m_user.reset();
        m_resources.reset();
        m_files.reset();
    }
}
