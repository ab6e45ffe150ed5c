#pragma once
// Errors the X display server reports on the game's requests. Xlib's own answer
// to any of them is to end the process on the spot, without the game's shutdown.
#include <cstdint>
#include <string>

struct SDL_Window;

namespace platform {

// What the game does after an error the display reported.
enum class DisplayErrorOutcome { carryOn, shutDown };

// Errors that name a resource already gone (a window the window manager has just
// destroyed, its drawable, pixmap, ...) or a request that no longer fits its state:
// the request did nothing, and the game goes on. Any other ends the game in order.
DisplayErrorOutcome displayErrorOutcome(uint8_t errorCode);

// Where the lines about display errors go (the game's log); each kind of error
// is told once. Called on the thread that made the request; none (nullptr)
// sends them to standard error.
using DisplayErrorReport = void (*)(const std::string& text);
void setDisplayErrorReport(DisplayErrorReport report);

// Takes over the error and connection-loss handlers of the window's X display
// (nothing for other video drivers). An error to survive is told and passed by;
// any other, and a lost connection, is told and queues the quit event, so the
// game shuts down in order and keeps its saves. True when the handlers are set.
bool watchDisplayErrors(SDL_Window* window);

// True once the connection to the display was lost: the window can then only be left
// as it is, since taking it down waits for answers that never come.
bool displayConnectionLost();

// True once the display ended the game (its connection lost, or an error the game cannot
// survive): the game then ends with a failure status, its words on standard error and in the log.
bool displayEndedGame();

// True once the game's window is gone from the display (destroyed by another
// program, or with the window manager's frame around it), as its destroy event
// or an error naming it told: taking the window down would wait for its
// unmapping, which never comes, so it is left as it is. Asks the display nothing.
bool displayWindowGone();

// The window's destroy event, as the video library hands the display's events on.
void noteDisplayWindowDestroyed(unsigned long window);

// displayWindowGone, the display being asked when nothing has told so yet: one
// round trip, for the window's end, never for a frame.
bool askDisplayWindowGone();

// The game's window's size as the display has it now, which the video library learns only
// from an event later: one round trip. False without an X display or when it cannot be read.
bool askDisplayWindowSize(int& width, int& height);

// The requests sent between these two calls show a frame on the window. An error
// on one of them is the window system refusing that way of showing it: counted,
// told once, and never a reason to end the game.
void beginPresentRequests();
void endPresentRequests();
// How many times so far the display refused a frame's requests.
uint32_t refusedPresents();

// Xlib's own answer to an error is to end the process: while the GL driver is
// loaded or a context made, an error is kept instead, as that step's failure.
void beginDriverRequests();
// The handler before beginDriverRequests is back; the first error kept, in words
// ("BadValue on request 152.3"), empty for none. The window's display is
// waited on first, so an answer still on its way is kept too.
std::string endDriverRequests(SDL_Window* window = nullptr);

// Tells a line through the report set for display errors (the game's log).
void reportDisplayNote(const std::string& text);

// True when a window manager runs on the window's display that takes a window to full screen
// when asked (it names itself on the root window and lists the full-screen state); true, too,
// for every other video driver. Asks the display: for a switch, never for a frame.
bool displayWindowManagerShowsFullScreen();

// Waits for the answers to every request sent so far, so that their errors still meet
// the game's handler (the video library puts Xlib's own back when it stops).
void settleDisplayErrors();

} // namespace platform
