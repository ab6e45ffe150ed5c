#pragma once
// The window messages the engine reacts to, with the codes and parameter meanings it expects.
#include <cstdint>

namespace platform {

class cWindow;

constexpr uint32_t msgDestroy = 0x0002;
constexpr uint32_t msgActivate = 0x0006; // wParam: 0 inactive, 1 active, 2 click-active
constexpr uint32_t msgQuit = 0x0012; // wParam: exit code
constexpr uint32_t msgActivateApp = 0x001C; // wParam: 1 active, 0 inactive
constexpr uint32_t msgKeyDown = 0x0100; // wParam: virtual-key code
constexpr uint32_t msgKeyUp = 0x0101;
constexpr uint32_t msgChar = 0x0102; // wParam: one UTF-16 unit
constexpr uint32_t msgSysKeyDown = 0x0104; // keys pressed with Alt held, and Alt itself
constexpr uint32_t msgSysKeyUp = 0x0105;
constexpr uint32_t msgSysChar = 0x0106;
constexpr uint32_t msgSysCommand = 0x0112; // wParam: one of the sysCommand codes
constexpr uint32_t msgMouseMove = 0x0200; // lParam: x in the low 16 bits, y in the next 16

constexpr uint32_t activeInactive = 0;
constexpr uint32_t activeActive = 1;
constexpr uint32_t activeClick = 2;

constexpr uint64_t sysCommandMinimize = 0xF020;
constexpr uint64_t sysCommandClose = 0xF060;
constexpr uint64_t sysCommandRestore = 0xF120;

// Virtual-key codes; letters are their capital ASCII code, digits their ASCII digit.
constexpr uint32_t vkBack = 0x08;
constexpr uint32_t vkTab = 0x09;
constexpr uint32_t vkReturn = 0x0D;
constexpr uint32_t vkShift = 0x10;
constexpr uint32_t vkControl = 0x11;
constexpr uint32_t vkAlt = 0x12;
constexpr uint32_t vkPause = 0x13;
constexpr uint32_t vkEscape = 0x1B;
constexpr uint32_t vkSpace = 0x20;
constexpr uint32_t vkPageUp = 0x21;
constexpr uint32_t vkPageDown = 0x22;
constexpr uint32_t vkEnd = 0x23;
constexpr uint32_t vkHome = 0x24;
constexpr uint32_t vkLeft = 0x25;
constexpr uint32_t vkUp = 0x26;
constexpr uint32_t vkRight = 0x27;
constexpr uint32_t vkDown = 0x28;
constexpr uint32_t vkInsert = 0x2D;
constexpr uint32_t vkDelete = 0x2E;
constexpr uint32_t vkNumpad0 = 0x60;
constexpr uint32_t vkF1 = 0x70; // F1..F12 follow in order
constexpr uint32_t vkF10 = 0x79;
constexpr uint32_t vkF4 = 0x73;

struct Message {
    cWindow* window = nullptr;
    uint32_t message = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
};

// Takes one message without waiting: false when the queue is empty.
bool peekMessage(Message& out);

// Queues a message behind the ones already waiting.
void postMessage(cWindow* window, uint32_t message, uint64_t wParam, int64_t lParam);

// Queues the quit message; peekMessage hands it out with the exit code as wParam.
void postQuitMessage(int exitCode);

// What the system does with a message the engine does not handle itself.
int64_t defaultHandling(const Message& message);

// SIGTERM and SIGINT become the window's destroy message, as closing the window gives, at the
// next look at the queue; a signal the process was told to ignore stays ignored.
void watchQuitSignals();
// Back to the default for both, where watchQuitSignals set them: once the last save is
// written, not at the window's end, so a signal then cannot lose the settings.
void forgetQuitSignals();
// True from a SIGTERM or SIGINT caught until the look at the queue that hands it on; for a wait
// outside the message loop that has to end when the game is told to.
bool quitSignalPending();

// Drops every queued message (tests start from a clean queue).
void discardMessages();

} // namespace platform
