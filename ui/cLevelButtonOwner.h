#pragma once
// What a level button needs of the level-select screen that owns it: the
// hovered and the selected button, and the number of levels per stage. The
// play screen implements it.
#include <cstdint>

class cLevelButton;

class cLevelButtonOwner {
public:
    virtual ~cLevelButtonOwner() = default;

    // Null when none.
    virtual cLevelButton* getHoveredButton() = 0;
    // Null clears the hovered button; either way the play screen sets the
    // target times of the button and its neighbours.
    virtual void setHoveredButton(cLevelButton* button) = 0;
    virtual cLevelButton* getSelectedButton() = 0;
    virtual void setSelectedButton(cLevelButton* button) = 0;
    // The number of levels per stage.
    virtual uint32_t getCounter() = 0;
};
