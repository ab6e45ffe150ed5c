/*
 * Names the set-1 scan codes the game uses and declares the lookup from SDL scancodes. An extended
 * key is written as its base code plus 0x80. Among the letters, digits and function keys only the
 * ends of each run are named (q and p, a and l, z and m, one and zero, f1 and f10), and the codes
 * between them follow in order.
 */
#pragma once
// PC set-1 scan codes as the game uses them (extended keys carry 0x80), and the mapping from SDL.
#include <cstdint>

namespace platform {

namespace key {
// Each code fits one byte: rightControl 0x9D is leftControl 0x1D plus 0x80, and numpadEnter 0x9C
// is enter 0x1C plus 0x80.
constexpr uint8_t escape = 0x01, one = 0x02, zero = 0x0B, minus = 0x0C, equals = 0x0D, back = 0x0E, tab = 0x0F,
                  q = 0x10, p = 0x19, leftBracket = 0x1A, rightBracket = 0x1B, enter = 0x1C, leftControl = 0x1D,
                  a = 0x1E, l = 0x26, semicolon = 0x27, apostrophe = 0x28, grave = 0x29, leftShift = 0x2A,
                  backslash = 0x2B, z = 0x2C, m = 0x32, comma = 0x33, period = 0x34, slash = 0x35, rightShift = 0x36,
                  multiply = 0x37, leftAlt = 0x38, space = 0x39, capsLock = 0x3A, f1 = 0x3B, f10 = 0x44, numLock = 0x45,
                  scrollLock = 0x46, numpad7 = 0x47, numpad8 = 0x48, numpad9 = 0x49, subtract = 0x4A, numpad4 = 0x4B,
                  numpad5 = 0x4C, numpad6 = 0x4D, add = 0x4E, numpad1 = 0x4F, numpad2 = 0x50, numpad3 = 0x51,
                  numpad0 = 0x52, decimal = 0x53, oem102 = 0x56, f11 = 0x57, f12 = 0x58, f13 = 0x64, f14 = 0x65,
                  f15 = 0x66, kana = 0x70, abntC1 = 0x73, convert = 0x79, noConvert = 0x7B, yen = 0x7D, abntC2 = 0x7E,
                  numpadEquals = 0x8D, previousTrack = 0x90, stop = 0x95, nextTrack = 0x99, numpadEnter = 0x9C,
                  rightControl = 0x9D, mute = 0xA0, calculator = 0xA1, playPause = 0xA2, mediaStop = 0xA4,
                  volumeDown = 0xAE, volumeUp = 0xB0, webHome = 0xB2, numpadComma = 0xB3, divide = 0xB5, sysRq = 0xB7,
                  rightAlt = 0xB8, pause = 0xC5, home = 0xC7, up = 0xC8, pageUp = 0xC9, left = 0xCB, right = 0xCD,
                  end = 0xCF, down = 0xD0, pageDown = 0xD1, insert = 0xD2, del = 0xD3, leftWindows = 0xDB,
                  rightWindows = 0xDC, apps = 0xDD, power = 0xDE, sleep = 0xDF, webSearch = 0xE5, webFavorites = 0xE6,
                  webRefresh = 0xE7, webStop = 0xE8, webForward = 0xE9, webBack = 0xEA, myComputer = 0xEB, mail = 0xEC,
                  mediaSelect = 0xED;
} // namespace key

// The scan code of an SDL scancode; 0 for keys the game's keyboard has no code for.
uint8_t scanCodeFromSdl(int sdlScancode);

} // namespace platform
