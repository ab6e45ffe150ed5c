#pragma once
// What the level's panels ask of the in-level state that owns them: its status
// bar, and the operations that follow a panel once it has slid out. Each panel
// is given it when it is made.
class cStatusPanel;

class cLevelPanelOwner {
public:
    virtual ~cLevelPanelOwner() = default;

    // Null while the state has none.
    virtual cStatusPanel* getStatusPanel() = 0;
    virtual void advanceLevel() = 0;
    virtual void leaveLevel() = 0;
    virtual void quitToMenu() = 0;
    // True while the owner keeps the game paused on its own (the level fades
    // out): a panel that has slid out then leaves the pause alone.
    virtual bool holdsPause() const { return false; }
};
