#pragma once
// Typed text arrives as bytes in the code page of the keyboard layout; the game keeps
// it as UTF-16. One process-wide state holds the code page and the layout named in
// "Config/language.ini", held by reference from each keyboard-layout user.
#include "platform/input/keyboardLayout.h"

#include <cstdint>

class cKeyboardLayoutUser {
public:
    // The first user reads the language settings.
    cKeyboardLayoutUser();
    // The last user gives a layout the game loaded back and resets the state.
    ~cKeyboardLayoutUser();

    cKeyboardLayoutUser(const cKeyboardLayoutUser&) = delete;
    cKeyboardLayoutUser& operator=(const cKeyboardLayoutUser&) = delete;
};

void acquireKeyboardLayout();
void releaseKeyboardLayout();
// Reads "Config/language.ini" through the resource manager and finds, or loads, its layout.
void loadLanguageSettings();
// Makes the game's layout the active one again while anybody uses it.
void activateKeyboardLayout();
// One typed byte as UTF-16 under the configured code page; 0 when it has no character.
char16_t toWideChar(uint8_t byte);

uint32_t getKeyboardCodePage();
platform::KeyboardLayout getKeyboardLayoutHandle();
bool isKeyboardLayoutLoadedByGame();
uint32_t getKeyboardLayoutUserCount();
