#pragma once
// What a pause panel was left with: nothing yet, back to the game, out of
// the level (RESET), or to the main menu.
enum class ePauseChoice { none, resume, leave, menu };
