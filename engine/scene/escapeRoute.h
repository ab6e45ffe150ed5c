#pragma once
// The Escape key's one route, beside the pointer's: a press of Escape goes to
// the topmost screen or panel that takes it now. The drawables are walked
// from the top of the draw order down (depth, then creation); each one offers
// itself, then the widgets it belongs to, nearest first, so a screen stands
// where its topmost drawable stands. A shown modal panel ends the walk:
// nothing under it hears the key. Enter goes the same way to the topmost
// drawable whose widgets take either key, and there to the nearest that takes
// Enter, which presses its default button.
class cWidget;

namespace escaperoute {

// The widget that takes Escape now, or null.
cWidget* receiver();
// Delivers one press of Escape; false when nothing took it.
bool press();
// Delivers one press of Enter; false when nothing took it.
bool pressEnter();

} // namespace escaperoute
