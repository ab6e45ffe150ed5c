/*
 * Checks the single-byte conversions between code pages and UTF-16, and the keyboard-layout calls.
 * Bytes with no character, unknown code pages and zero all give 0; a unit a known code page cannot
 * hold becomes '?'. The layout test runs in order from one active layout: it loads a second,
 * switches between the two and unloads it, checking the active layout and the count after each
 * step.
 */
#include "platform/input/codePage.h"
#include "platform/input/keyboardLayout.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(CodePage, BytesBecomeUtf16Units)
{
    // Code page 0 stands for the system's ANSI code page, so the expected 0x00E8 holds only where
    // that page maps byte 0xE8 as 1252 does.
    const struct {
        uint32_t codePage;
        uint8_t byte;
        char16_t unit;
    } cases[] = {
        {1250, 'A', u'A'},    {1250, 0xE8, 0x010D}, {1250, 0x8A, 0x0160}, {1250, 0x9A, 0x0161},
        {1250, 0xB9, 0x0105}, {1250, 0xF8, 0x0159}, {1250, 0xA3, 0x0141}, {1250, 0x80, 0x20AC},
        {1252, 'z', u'z'},    {1252, 0xE8, 0x00E8}, {1252, 0x80, 0x20AC}, {1252, 0x8A, 0x0160},
        {1252, 0xFF, 0x00FF}, {1252, 0x9F, 0x0178}, {1252, 0xA0, 0x00A0}, {1252, 0x00, 0}, // the terminator itself
        {1252, 0x81, 0}, // no character in this code page
        {1250, 0x83, 0},      {0, 0xE8, 0x00E8}, // the system's ANSI code page
        {99999, 'A', 0}, // no such code page
    };
    for (const auto& c : cases)
        EXPECT_EQ(codePageToUtf16(c.codePage, c.byte), c.unit) << "code page " << c.codePage << " byte " << int(c.byte);
}

TEST(CodePage, TypedUnitsBecomeBytesOfTheCodePage)
{
    const struct {
        uint32_t codePage;
        char16_t unit;
        uint8_t byte;
    } cases[] = {
        {1250, u'A', 'A'},    {1250, 0x010D, 0xE8}, {1250, 0x0160, 0x8A}, {1250, 0x20AC, 0x80},
        {1252, 0x00E8, 0xE8}, {1252, 0x0178, 0x9F}, {1252, 0x010D, '?'}, // not in the code page
        {1250, 0xD83D, '?'}, // half of a surrogate pair
        {1252, 0, 0},         {99999, u'A', 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codePageFromUtf16(c.codePage, c.unit), c.byte)
            << "code page " << c.codePage << " unit " << int(c.unit);
    // Every byte of both code pages comes back as itself.
    for (uint32_t cp : {1250u, 1252u}) {
        // Byte 0 is left out because it maps to 0, which the check below takes as no character;
        // bytes with no character are skipped the same way.
        for (int b = 1; b < 256; ++b) {
            if (const char16_t u = codePageToUtf16(cp, static_cast<uint8_t>(b))) {
                EXPECT_EQ(codePageFromUtf16(cp, u), b) << cp;
            }
        }
    }
}

TEST(KeyboardLayout, LoadActivateAndUnloadByName)
{
    const KeyboardLayout system = activeKeyboardLayout();
    EXPECT_EQ(activeKeyboardLayoutName(), "00000409");
    EXPECT_EQ(keyboardLayoutCount(), 1u);

    // The installed layout is found, not loaded again, and cannot be unloaded.
    EXPECT_EQ(loadKeyboardLayout("00000409", false), system);
    EXPECT_FALSE(unloadKeyboardLayout(system));
    // Malformed names, seven digits or a non-hex letter, load nothing and give 0.
    EXPECT_EQ(loadKeyboardLayout("0000040", true), 0u);
    EXPECT_EQ(loadKeyboardLayout("0000040g", true), 0u);

    // Loading with true also makes the new layout active, as the next check shows.
    const KeyboardLayout czech = loadKeyboardLayout("00000405", true);
    ASSERT_NE(czech, 0u);
    EXPECT_EQ(activeKeyboardLayout(), czech);
    EXPECT_EQ(keyboardLayoutCount(), 2u);
    EXPECT_EQ(loadKeyboardLayout("00000405", false), czech);

    // activateKeyboardLayout returns the layout that was active before, so stepping to the next
    // gives czech back while the system layout becomes active.
    EXPECT_EQ(activateKeyboardLayout(kNextKeyboardLayout), czech);
    EXPECT_EQ(activeKeyboardLayoutName(), "00000409");
    EXPECT_EQ(activateKeyboardLayout(czech), system);
    // A handle that was never loaded gives 0 and leaves czech active.
    EXPECT_EQ(activateKeyboardLayout(0xDEAD), 0u);
    EXPECT_EQ(activeKeyboardLayout(), czech);

    EXPECT_TRUE(unloadKeyboardLayout(czech));
    EXPECT_FALSE(unloadKeyboardLayout(czech));
    // Unloading the active layout falls back to the system one.
    EXPECT_EQ(activeKeyboardLayout(), system);
    EXPECT_EQ(keyboardLayoutCount(), 1u);
}
