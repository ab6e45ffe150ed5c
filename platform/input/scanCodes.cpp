/*
 * Translates SDL scancodes into the game's set-1 scan codes through a table indexed by SDL
 * scancode and built at compile time from a list of pairs. Several SDL keys may share one code:
 * backslash and the ISO key beside Enter, both mute keys, and print screen and sysreq.
 * scanCodeFromSdl is a bounds check and one index into the table, and any SDL key left out of the
 * list reads as 0.
 */
#include "platform/input/scanCodes.h"

#include <SDL2/SDL_scancode.h>

#include <array>

namespace platform {
namespace {

// One mapping entry: an SDL scancode and the set-1 code it becomes, extended keys carrying 0x80 as
// in scanCodes.h.
struct Pair {
    SDL_Scancode sdl;
    uint8_t code;
};

// SDL names keys by USB usage; the game by the PC keyboard's set-1 codes.
constexpr Pair kPairs[] = {
    {SDL_SCANCODE_ESCAPE, key::escape},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, key::minus},
    {SDL_SCANCODE_EQUALS, key::equals},
    {SDL_SCANCODE_BACKSPACE, key::back},
    {SDL_SCANCODE_TAB, key::tab},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, key::leftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, key::rightBracket},
    {SDL_SCANCODE_RETURN, key::enter},
    {SDL_SCANCODE_LCTRL, key::leftControl},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, key::semicolon},
    {SDL_SCANCODE_APOSTROPHE, key::apostrophe},
    {SDL_SCANCODE_GRAVE, key::grave},
    {SDL_SCANCODE_LSHIFT, key::leftShift},
    {SDL_SCANCODE_BACKSLASH, key::backslash},
    // The ISO key left of Enter sits where the ANSI backslash does.
    {SDL_SCANCODE_NONUSHASH, key::backslash},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, key::comma},
    {SDL_SCANCODE_PERIOD, key::period},
    {SDL_SCANCODE_SLASH, key::slash},
    {SDL_SCANCODE_RSHIFT, key::rightShift},
    {SDL_SCANCODE_KP_MULTIPLY, key::multiply},
    {SDL_SCANCODE_LALT, key::leftAlt},
    {SDL_SCANCODE_SPACE, key::space},
    {SDL_SCANCODE_CAPSLOCK, key::capsLock},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, key::numLock},
    {SDL_SCANCODE_SCROLLLOCK, key::scrollLock},
    {SDL_SCANCODE_KP_7, key::numpad7},
    {SDL_SCANCODE_KP_8, key::numpad8},
    {SDL_SCANCODE_KP_9, key::numpad9},
    {SDL_SCANCODE_KP_MINUS, key::subtract},
    {SDL_SCANCODE_KP_4, key::numpad4},
    {SDL_SCANCODE_KP_5, key::numpad5},
    {SDL_SCANCODE_KP_6, key::numpad6},
    {SDL_SCANCODE_KP_PLUS, key::add},
    {SDL_SCANCODE_KP_1, key::numpad1},
    {SDL_SCANCODE_KP_2, key::numpad2},
    {SDL_SCANCODE_KP_3, key::numpad3},
    {SDL_SCANCODE_KP_0, key::numpad0},
    {SDL_SCANCODE_KP_PERIOD, key::decimal},
    {SDL_SCANCODE_NONUSBACKSLASH, key::oem102},
    {SDL_SCANCODE_F11, key::f11},
    {SDL_SCANCODE_F12, key::f12},
    {SDL_SCANCODE_F13, key::f13},
    {SDL_SCANCODE_F14, key::f14},
    {SDL_SCANCODE_F15, key::f15},
    {SDL_SCANCODE_INTERNATIONAL2, key::kana},
    {SDL_SCANCODE_INTERNATIONAL1, key::abntC1},
    {SDL_SCANCODE_INTERNATIONAL4, key::convert},
    {SDL_SCANCODE_INTERNATIONAL5, key::noConvert},
    {SDL_SCANCODE_INTERNATIONAL3, key::yen},
    {SDL_SCANCODE_KP_EQUALS, key::numpadEquals},
    {SDL_SCANCODE_AUDIOPREV, key::previousTrack},
    {SDL_SCANCODE_STOP, key::stop},
    {SDL_SCANCODE_AUDIONEXT, key::nextTrack},
    {SDL_SCANCODE_KP_ENTER, key::numpadEnter},
    {SDL_SCANCODE_RCTRL, key::rightControl},
    {SDL_SCANCODE_MUTE, key::mute},
    {SDL_SCANCODE_AUDIOMUTE, key::mute},
    {SDL_SCANCODE_CALCULATOR, key::calculator},
    {SDL_SCANCODE_AUDIOPLAY, key::playPause},
    {SDL_SCANCODE_AUDIOSTOP, key::mediaStop},
    {SDL_SCANCODE_VOLUMEDOWN, key::volumeDown},
    {SDL_SCANCODE_VOLUMEUP, key::volumeUp},
    {SDL_SCANCODE_AC_HOME, key::webHome},
    {SDL_SCANCODE_KP_COMMA, key::numpadComma},
    {SDL_SCANCODE_KP_DIVIDE, key::divide},
    {SDL_SCANCODE_PRINTSCREEN, key::sysRq},
    {SDL_SCANCODE_SYSREQ, key::sysRq},
    {SDL_SCANCODE_RALT, key::rightAlt},
    {SDL_SCANCODE_PAUSE, key::pause},
    {SDL_SCANCODE_HOME, key::home},
    {SDL_SCANCODE_UP, key::up},
    {SDL_SCANCODE_PAGEUP, key::pageUp},
    {SDL_SCANCODE_LEFT, key::left},
    {SDL_SCANCODE_RIGHT, key::right},
    {SDL_SCANCODE_END, key::end},
    {SDL_SCANCODE_DOWN, key::down},
    {SDL_SCANCODE_PAGEDOWN, key::pageDown},
    {SDL_SCANCODE_INSERT, key::insert},
    {SDL_SCANCODE_DELETE, key::del},
    {SDL_SCANCODE_LGUI, key::leftWindows},
    {SDL_SCANCODE_RGUI, key::rightWindows},
    {SDL_SCANCODE_APPLICATION, key::apps},
    {SDL_SCANCODE_POWER, key::power},
    {SDL_SCANCODE_SLEEP, key::sleep},
    {SDL_SCANCODE_AC_SEARCH, key::webSearch},
    {SDL_SCANCODE_AC_BOOKMARKS, key::webFavorites},
    {SDL_SCANCODE_AC_REFRESH, key::webRefresh},
    {SDL_SCANCODE_AC_STOP, key::webStop},
    {SDL_SCANCODE_AC_FORWARD, key::webForward},
    {SDL_SCANCODE_AC_BACK, key::webBack},
    {SDL_SCANCODE_COMPUTER, key::myComputer},
    {SDL_SCANCODE_MAIL, key::mail},
    {SDL_SCANCODE_MEDIASELECT, key::mediaSelect},
};

// Every slot starts at 0, then each pair writes its code at its SDL index. Two SDL indices sharing
// a code is fine; a second pair for the same SDL index would overwrite the first.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> makeTable()
{
    // Value-initialised, so unlisted scancodes map to 0, which callers take as a key with no code.
    std::array<uint8_t, SDL_NUM_SCANCODES> table{};
    // In a constant evaluation an index past SDL_NUM_SCANCODES is an error at compile time, not a
    // write outside the table.
    for (const Pair& p : kPairs)
        table[static_cast<size_t>(p.sdl)] = p.code;
    return table;
}

// Built once at compile time, so a lookup costs no work beyond the index.
constexpr auto kTable = makeTable();

} // namespace

// Takes an int so that values straight from SDL events need no cast: SDL_SCANCODE_A, which is 4,
// gives 0x1E.
uint8_t scanCodeFromSdl(int sdlScancode)
{
    // Negative or past-the-end values return the same 0 as an unmapped key instead of reading
    // outside the table.
    if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES)
        return 0;
    return kTable[static_cast<size_t>(sdlScancode)];
}

} // namespace platform
