#pragma once
// What a pause panel was left with: nothing yet, back to the game, out of
// the level (RESET), or to the main menu.
#include <functional>

enum class ePauseChoice { none, resume, leave, menu };

// What the panel's owner does once the panel has risen out of view with its
// choice: the one way a pause panel says it has closed.
using cPauseFollowUp = std::function<void(ePauseChoice)>;
