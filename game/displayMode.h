#pragma once
// The one switch between a window and the full screen, for Alt+Enter and the options screen.

// Stores the "fullscreen" setting and has the display and the mouse follow it at the next frame;
// the game stands still while the display switches.
void switchFullscreen(bool on);
