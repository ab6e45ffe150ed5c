/*
 * Keeps one process-wide keyboard state, reached through state() and counted by users. The first
 * acquire reads the code page and layout name from the language file; the last release unloads a
 * layout this code loaded itself and restores the start values. In between, toWideChar turns typed
 * bytes into UTF-16 with the configured code page, and activateKeyboardLayout puts the chosen
 * layout back when another one has become active. Each cKeyboardLayoutUser pairs one acquire in
 * its constructor with one release in its destructor.
 */
#include "engine/input/cKeyboardLayoutUser.h"

#include "engine/base/cString.h"
#include "engine/config/cConfigSection.h"
#include "engine/config/cIniReader.h"
#include "engine/resources/cResourceManager.h"
#include "platform/input/codePage.h"

#include <strings.h>

namespace {

// Code page in force before the language file is read and again after the last user leaves.
constexpr uint32_t kStartCodePage = 1250;
const char* const kLanguageFile = "Config/language.ini";

struct LayoutState {
    uint32_t codePage = kStartCodePage;
    platform::KeyboardLayout layout = 0;
    bool loadedByGame = false;
    uint32_t users = 0;
};

LayoutState& state()
{
    // A function-local static is built on first use, so it exists before any user acquires,
    // whatever the order of static construction.
    static LayoutState s;
    return s;
}

} // namespace

cKeyboardLayoutUser::cKeyboardLayoutUser()
{
    acquireKeyboardLayout();
}

cKeyboardLayoutUser::~cKeyboardLayoutUser()
{
    releaseKeyboardLayout();
}

void acquireKeyboardLayout()
{
    if (state().users == 0)
        loadLanguageSettings();
    ++state().users;
}

void releaseKeyboardLayout()
{
    LayoutState& s = state();
    // A release without a matching acquire is ignored, so the unsigned count never wraps below
    // zero.
    if (s.users == 0)
        return;
    if (--s.users > 0)
        return;
    // An installed layout that was found is left loaded; only a layout this code loaded is
    // unloaded.
    if (s.loadedByGame) {
        platform::unloadKeyboardLayout(s.layout);
        s.loadedByGame = false;
    }
    s.layout = 0;
    s.codePage = kStartCodePage;
}

void loadLanguageSettings()
{
    cResourceManager* resources = getResourceManager();
    if (!resources)
        return;
    LayoutState& s = state();
    resources->load(kLanguageFile, 0);
    cIniReader* ini = resources->getIniFile(kLanguageFile);

    const cConfigSection localization(*ini, cWideString(L"Localization"));
    localization.get("CodePage", s.codePage);
    const cNarrowString name = localization.name("Language");

    // Walk the installed layouts from the active one; a match stays active.
    bool found = false;
    // Each pass checks the active layout and otherwise steps to the next one. With 3 layouts and
    // the match third, two steps are taken and the third is left active.
    const uint32_t count = platform::keyboardLayoutCount();
    for (uint32_t i = 0; i < count; ++i) {
        if (strcasecmp(platform::activeKeyboardLayoutName().c_str(), name.c_str()) == 0) {
            s.layout = platform::activeKeyboardLayout();
            s.loadedByGame = false;
            found = true;
            break;
        }
        platform::activateKeyboardLayout(platform::kNextKeyboardLayout);
    }
    if (!found) {
        s.loadedByGame = true;
        s.layout = platform::loadKeyboardLayout(name.str(), true);
        platform::activateKeyboardLayout(s.layout);
    }

    // The ini is needed only here, so it is unloaded once the code page and layout name are taken.
    resources->unloadByName(kLanguageFile);
}

void activateKeyboardLayout()
{
    const LayoutState& s = state();
    if (s.users > 0 && platform::activeKeyboardLayout() != s.layout)
        platform::activateKeyboardLayout(s.layout);
}

char16_t toWideChar(uint8_t byte)
{
    return platform::codePageToUtf16(state().codePage, byte);
}

uint32_t getKeyboardCodePage()
{
    return state().codePage;
}

platform::KeyboardLayout getKeyboardLayoutHandle()
{
    return state().layout;
}

bool isKeyboardLayoutLoadedByGame()
{
    return state().loadedByGame;
}

uint32_t getKeyboardLayoutUserCount()
{
    return state().users;
}
