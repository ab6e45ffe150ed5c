#pragma once
// The draw depths the scene is layered by, lowest first. Each band runs from
// its value up to the next one; a drawable is placed at its band plus its own
// offset, so that whatever a band holds is drawn over every lower band and
// takes the pointer's press before it.
namespace depthband {

// The room and what stands in it, ordered by where each stands: a figure's
// depth is its y on the floor (under 600), a station's the line where it
// meets the floor, and what the waiter carries while he stands lies 900
// above him, so what stands in the room stays under 1500.
inline constexpr float kWorld = 0.0f;
// What lies on the floor, the dust and sparkles the waiter leaves: over the
// room's own pictures (its floor, walls and their decorations lie under it),
// under everything that stands, so that it never hides him.
inline constexpr float kFloorTrail = 15.0f;
// What the room tells the player, over all that stands in it and all the
// waiter carries: the guests' order clouds, the money on a table, the flying
// scores and the goal banner.
inline constexpr float kRoomNotes = 1500.0f;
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
