/*
 * Keeps a single process-wide queue of Message values, filled both from SDL events and from posted
 * messages and emptied one at a time by peekMessage. peekMessage first turns a caught quit signal
 * into a destroy message. Only when the queue is empty does it honour a pending show request and
 * poll SDL until an event translates into a message. translate maps SDL events to the codes and
 * parameter layouts declared in messages.h, keeping Alt state and a once-only destroy flag between
 * calls. discardMessages empties the queue and resets that state.
 */
#include "platform/window/messages.h"

#include "platform/window/cSingleInstance.h"
#include "platform/window/cWindow.h"
#include "platform/window/virtualKeys.h"

#include <SDL2/SDL.h>
#include <csignal>
#include <deque>

namespace platform {
namespace {

std::deque<Message>& queue()
{
    // A function-local static, so the queue exists on first use whatever the order of static
    // initialisation.
    static std::deque<Message> q;
    return q;
}

void push(uint32_t message, uint64_t wParam, int64_t lParam)
{
    // Translated messages go to whichever window is current at translation time.
    queue().push_back(Message{cWindow::current(), message, wParam, lParam});
}

// Appends the UTF-16 units of a UTF-8 text as character messages.
void pushText(const char* text, uint32_t message)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        // The lead byte decides how many continuation bytes follow and how many of its own bits
        // carry the value.
        uint32_t cp = *p;
        int extra = 0;
        if (cp >= 0xF0) {
            cp &= 0x07;
            extra = 3;
        } else if (cp >= 0xE0) {
            cp &= 0x0F;
            extra = 2;
        } else if (cp >= 0xC0) {
            cp &= 0x1F;
            extra = 1;
        } else if (cp >= 0x80) {
            ++p;
            continue;
        } // stray continuation byte
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++p) {
            // On a missing continuation byte the character is dropped and p stays on the offending
            // byte, which is then read as a new lead byte (a NUL ends the loop).
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (*p & 0x3F);
        }
        if (!ok || cp > 0x10FFFF)
            continue;
        // Characters above U+FFFF become a surrogate pair. For example, U+1F600 minus 0x10000 is
        // 0xF600, giving 0xD800 + 0x3D = 0xD83D and then 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            push(message, 0xD800 + (cp >> 10), 1);
            push(message, 0xDC00 + (cp & 0x3FF), 1);
        } else {
            push(message, cp, 1);
        }
    }
}

// Repeat count 1, the scan code, Alt as context, the previous-state and transition bits.
int64_t keyData(const SDL_KeyboardEvent& key, bool alt)
{
    // Bit 0 is the count, bits 16–23 the scancode's low byte, bit 29 Alt, bit 30 "was down" (a
    // repeat or any release), and bit 31 a release. A first press of scancode 4 without Alt gives
    // 0x40001.
    int64_t data = 1 | (static_cast<int64_t>(key.keysym.scancode & 0xFF) << 16);
    if (alt)
        data |= int64_t(1) << 29;
    if (key.repeat || key.state == SDL_RELEASED)
        data |= int64_t(1) << 30;
    if (key.state == SDL_RELEASED)
        data |= int64_t(1) << 31;
    return data;
}

// Alt state as seen through key events; cleared on focus loss, when the release may go to another
// window.
bool g_altHeld = false;
// Set by the first close request so that later ones add no second destroy; only discardMessages
// clears it.
bool g_closeSeen = false;
// Written only by the signal handler and read by peekMessage and quitSignalPending.
volatile std::sig_atomic_t g_quitSignal = 0;

void onQuitSignal(int)
{
    g_quitSignal = 1;
}

// Closing the last window also sends the video library's quit; one destroy is enough.
void closeOnce()
{
    if (!g_closeSeen)
        push(msgDestroy, 0, 0);
    g_closeSeen = true;
}

void translate(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: closeOnce(); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // On focus gain the application activation comes before the window's, and on focus
            // loss the order is reversed.
            push(msgActivateApp, 1, 0);
            push(msgActivate, activeActive, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            g_altHeld = false;
            push(msgActivate, activeInactive, 0);
            push(msgActivateApp, 0, 0);
            break;
        case SDL_WINDOWEVENT_CLOSE: closeOnce(); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const uint32_t vk = virtualKeyFromSdl(e.key.keysym.sym);
        // Alt itself is a system key both ways.
        const bool alt = vk == vkAlt || g_altHeld || (e.key.keysym.mod & KMOD_ALT) != 0;
        if (vk == vkAlt)
            g_altHeld = down;
        // Keys with no engine code send nothing, but Alt state has already been updated above.
        if (vk == 0)
            break;
        // As on the original system, Alt combinations and F10 arrive as system keys.
        const bool system = alt || vk == vkF10;
        const uint32_t msg = system ? (down ? msgSysKeyDown : msgSysKeyUp) : (down ? msgKeyDown : msgKeyUp);
        push(msg, vk, keyData(e.key, alt));
        break;
    }
    case SDL_TEXTINPUT:
        // Text typed while Alt is held becomes msgSysChar, matching how the key itself was sent.
        pushText(e.text.text, (g_altHeld || (SDL_GetModState() & KMOD_ALT)) ? msgSysChar : msgChar);
        break;
    case SDL_MOUSEMOTION: {
        // Left, right and middle buttons map to bits 0x01, 0x02 and 0x10 of wParam.
        uint64_t buttons = 0;
        if (e.motion.state & SDL_BUTTON_LMASK)
            buttons |= 0x01;
        if (e.motion.state & SDL_BUTTON_RMASK)
            buttons |= 0x02;
        if (e.motion.state & SDL_BUTTON_MMASK)
            buttons |= 0x10;
        // Each coordinate is cut to 16 bits. For example, x 100 and y 50 give (50 << 16) | 100 =
        // 0x320064.
        const int64_t lParam = (static_cast<int64_t>(e.motion.y & 0xFFFF) << 16) | (e.motion.x & 0xFFFF);
        push(msgMouseMove, buttons, lParam);
        break;
    }
    default: break;
    }
}

} // namespace

void watchQuitSignals()
{
    // The video library's own handlers reach the game only through its next pump of events,
    // which, once the game's window has been destroyed under it, may never come: the game
    // played on after SIGTERM. A flag read at each look at the queue cannot be missed.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A signal already set to SIG_IGN, or one whose current action cannot be read, keeps its
    // current action.
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction now {};
        if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = &onQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

void forgetQuitSignals()
{
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction now {};
        // Only signals still pointing at onQuitSignal are reset, so a handler installed afterwards
        // elsewhere is kept.
        if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler != &onQuitSignal)
            continue;
        now.sa_handler = SIG_DFL;
        sigaction(signal, &now, nullptr);
    }
}

bool quitSignalPending()
{
    return g_quitSignal != 0;
}

bool peekMessage(Message& out)
{
    if (g_quitSignal) {
        // Clearing the flag before closeOnce turns each caught signal into at most one destroy
        // message.
        g_quitSignal = 0;
        closeOnce();
    }
    // The show request and SDL are read only when the queue is empty, so posted messages always
    // come out before new input.
    if (queue().empty()) {
        if (cSingleInstance::takeShowRequest() && cWindow::current())
            cWindow::current()->restoreOrRaise();
        // The guard lets peekMessage run, for example in tests, before SDL's event subsystem has
        // started.
        if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
            SDL_Event e;
            // Polling stops as soon as one event has produced a message; events that translate to
            // nothing are consumed.
            while (queue().empty() && SDL_PollEvent(&e))
                translate(e);
        }
    }
    if (queue().empty())
        return false;
    out = queue().front();
    queue().pop_front();
    return true;
}

void postMessage(cWindow* window, uint32_t message, uint64_t wParam, int64_t lParam)
{
    queue().push_back(Message{window, message, wParam, lParam});
}

void postQuitMessage(int exitCode)
{
    // Converting through uint32_t gives -1 as 0xFFFFFFFF instead of a sign-extended 64-bit value.
    postMessage(nullptr, msgQuit, static_cast<uint64_t>(static_cast<uint32_t>(exitCode)), 0);
}

int64_t defaultHandling(const Message& message)
{
    cWindow* window = message.window ? message.window : cWindow::current();
    switch (message.message) {
    case msgSysCommand:
        if (!window)
            return 0;
        // The low four bits of the command are ignored, so 0xF061 also counts as close.
        if ((message.wParam & 0xFFF0) == sysCommandMinimize)
            window->minimize();
        else if ((message.wParam & 0xFFF0) == sysCommandRestore)
            window->restore();
        else if ((message.wParam & 0xFFF0) == sysCommandClose)
            postMessage(window, msgDestroy, 0, 0);
        return 0;
    case msgSysKeyDown:
        // Alt+F4 arrives here because translate sends any key pressed with Alt as a system key.
        if (message.wParam == vkF4)
            postMessage(window, msgDestroy, 0, 0);
        return 0;
    default: return 0;
    }
}

void discardMessages()
{
    queue().clear();
    g_altHeld = false;
    g_closeSeen = false;
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        // Pumping first moves events still pending in the system into SDL's queue, so the flush
        // drops those too.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

} // namespace platform
