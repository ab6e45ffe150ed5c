/*
 * Tests how Windows path texts map onto host paths in the store and back. C: maps below the store
 * root's drive_c, while Z: maps onto the host's own root and may be read but not written. Texts
 * with '.' or '..' components, relative or rooted texts and unknown drives are refused with
 * Windows error codes. Other tests cover links inside the root, full path names resolved against
 * the current folder, and how the root is chosen from HEARTHKEY_ROOT, XDG_DATA_HOME and HOME.
 */
#include "gameexplorer/winshell/cRegistrationStore.h"
#include "gameexplorer/winshell/status.h"
#include "gameexplorer/winshell/windowsPath.h"
#include "platform/fs/folders.h"
#include "tempStore.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace winshell;
namespace fs = std::filesystem;

TEST(WinshellPath, MapsDrivesAndRefusesEscapes)
{
    cTempStore store;
    struct Case {
        const wchar_t* text;
        bool forWriting;
        uint32_t error;
        const char* host; // relative to the root for C:, absolute for Z:
    };
    const Case cases[] = {
        {L"C:\\ProgramData\\a b\\x.lnk", true, 0, "drive_c/ProgramData/a b/x.lnk"},
        {L"c:/ProgramData//x", true, 0, "drive_c/ProgramData/x"},
        {L"Z:\\etc\\hosts", false, 0, "/etc/hosts"},
        {L"Z:\\tmp\\x", true, kErrorAccessDenied, nullptr},
        {L"C:\\ProgramData\\..\\..\\..\\etc", true, kErrorBadPathname, nullptr},
        {L"C:\\a\\.\\b", false, kErrorBadPathname, nullptr},
        {L"Z:\\tmp\\..\\etc", false, kErrorBadPathname, nullptr},
        {L"relative\\path", false, kErrorBadPathname, nullptr},
        {L"\\rooted", false, kErrorBadPathname, nullptr},
        {L"D:\\data", false, kErrorPathNotFound, nullptr},
        {L"C:", false, kErrorBadPathname, nullptr},
    };
    for (const Case& c : cases) {
        fs::path host;
        const uint32_t error = hostPathOf(store.opened(), c.text, c.forWriting, host);
        EXPECT_EQ(error, c.error) << fs::path(c.text).string();
        if (c.host && error == 0) {
            const fs::path expected = c.host[0] == '/' ? fs::path(c.host) : store.root() / c.host;
            EXPECT_EQ(host, expected);
        }
    }
}

TEST(WinshellPath, RefusesWritesThroughLinksLeavingTheRoot)
{
    cTempStore store;
    fs::create_directories(store.root() / "drive_c");
    fs::create_directories(store.outer() / "elsewhere");
    // ProgramData is a link out of the root, and reopen makes the store look at the new folders. A
    // write through the link is refused, while a write to a sibling of ProgramData below drive_c
    // still maps.
    fs::create_directory_symlink(store.outer() / "elsewhere", store.root() / "drive_c" / "ProgramData");
    store.reopen();
    fs::path host;
    EXPECT_EQ(hostPathOf(store.opened(), L"C:\\ProgramData\\x", true, host), kErrorAccessDenied);
    EXPECT_EQ(hostPathOf(store.opened(), L"C:\\Users\\x", true, host), 0u);
}

TEST(WinshellPath, FullPathNamesResolveAgainstTheCurrentDirectory)
{
    cTempStore store;
    const fs::path old = fs::current_path();
    fs::create_directories(store.outer() / "inst");
    fs::current_path(store.outer() / "inst");
    // The current folder lies outside drive_c, so it is reported as a Z: text.
    const std::wstring here = currentDirectory(store.opened());
    fs::current_path(old);
    ASSERT_EQ(here.substr(0, 3), L"Z:\\");

    fs::current_path(store.outer() / "inst");
    struct Case {
        std::wstring text;
        std::wstring full;
        bool hasFileName;
    };
    // Unlike hostPathOf, this call folds '.' and '..' into the path instead of refusing them.
    // Relative text joins the current folder, rooted text takes Z:, and '..' above a drive's root
    // stops at that root.
    const Case cases[] = {
        {L"Ovenrush.exe", here + L"\\Ovenrush.exe", true},
        {L"bin/../Game/./Ovenrush.exe", here + L"\\Game\\Ovenrush.exe", true},
        {L"Manual\\", here + L"\\Manual\\", false},
        {L"C:\\ProgramData\\x.txt", L"C:\\ProgramData\\x.txt", true},
        {L"\\top\\file", L"Z:\\top\\file", true},
        {L"C:\\..\\..\\x", L"C:\\x", true},
    };
    for (const Case& c : cases) {
        std::wstring full;
        size_t at = 0;
        // at is where the file name starts in full, or npos when the text ends in a separator.
        EXPECT_EQ(fullPathName(store.opened(), c.text, full, at), 0u);
        EXPECT_EQ(full, c.full);
        EXPECT_EQ(at != std::wstring::npos, c.hasFileName);
        if (c.hasFileName) {
            EXPECT_EQ(full.substr(at), c.full.substr(c.full.rfind(L'\\') + 1));
        }
    }
    std::wstring full;
    size_t at = 0;
    // Empty text is an error.
    EXPECT_NE(fullPathName(store.opened(), L"", full, at), 0u);
    fs::current_path(old);
}

TEST(WinshellPath, WindowsTextsOfHostPaths)
{
    cTempStore store;
    // Host paths outside the root become Z: texts, and those below drive_c become C: texts;
    // drive_c itself is C:\.
    EXPECT_EQ(windowsPathOf(store.opened(), "/usr/lib/x.so"), L"Z:\\usr\\lib\\x.so");
    EXPECT_EQ(windowsPathOf(store.opened(), "/"), L"Z:\\");
    EXPECT_EQ(windowsPathOf(store.opened(), store.root() / "drive_c" / "ProgramData"), L"C:\\ProgramData");
    EXPECT_EQ(windowsPathOf(store.opened(), store.root() / "drive_c"), L"C:\\");
}

TEST(WinshellPath, RootComesFromTheEnvironment)
{
    cTempStore store;
    EXPECT_EQ(store.opened().location(), store.root());
    // Without HEARTHKEY_ROOT, the store goes to hearthkey under XDG_DATA_HOME.
    unsetenv("HEARTHKEY_ROOT");
    setenv("XDG_DATA_HOME", "/var/tmp/xdg", 1);
    store.reopen();
    EXPECT_EQ(store.opened().location(), fs::path("/var/tmp/xdg/hearthkey"));
    // Relative folders are none: the account's home, as the game finds it.
    const char* home = std::getenv("HOME");
    // HOME is kept so it can be put back; later tests in the same process read it.
    const std::string kept = home ? home : "";
    setenv("XDG_DATA_HOME", "xdg", 1);
    setenv("HOME", "relative", 1);
    store.reopen();
    // Neither a relative XDG_DATA_HOME nor a relative HOME is used. The location comes from
    // platform::homeFolder() and is still absolute.
    EXPECT_EQ(store.opened().location(), fs::path(platform::homeFolder()) / ".local/share/hearthkey");
    EXPECT_TRUE(store.opened().location().is_absolute());
    if (home)
        setenv("HOME", kept.c_str(), 1);
    else
        unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
}
