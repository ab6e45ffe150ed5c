#pragma once
// The one switch between a window and the full screen, for Alt+Enter and the
// options screen, and the one reader of the setting it keeps.

// Stores the "fullscreen" setting and has the display and the mouse follow it at the next frame;
// the game stands still while the display switches.
void switchFullscreen(bool on);

// The "fullscreen" setting; the graphics manager's default when it is missing.
bool readFullscreen();
