#pragma once
// The draw depths the scene is layered by, lowest first. Each band runs from
// its value up to the next one; a drawable is placed at its band plus its own
// offset, so that whatever a band holds is drawn over every lower band and
// takes the pointer's press before it.
namespace depthband {

// The room and what stands in it, ordered by where each stands. A figure's
// depth is its y on the floor (under 600) and what the waiter carries lies
// 900 above him, so the room reaches 1500.
inline constexpr float kWorld = 0.0f;
// The tutorial's hints and their arrows, and the word that says why a click
// was not taken: over the room, under every panel.
inline constexpr float kHints = 1520.0f;
// The status bars and the dialogs that drop in over a screen.
inline constexpr float kPanels = 1540.0f;
// What must be read over any panel.
inline constexpr float kNotices = 6000.0f;
// The game's own mouse pointer, over everything.
inline constexpr float kCursor = 10000.0f;

} // namespace depthband
