#pragma once
// What the minigame's panels and status bar ask of the scene that owns them:
// its status bar, opening the pause panel and whether it holds the game
// paused. Each is given the scene when it is made.
class cMgStatusPanel;

class cMgPanelOwner {
public:
    virtual ~cMgPanelOwner() = default;

    // Null while the scene has none.
    virtual cMgStatusPanel* getStatusPanel() = 0;
    virtual void openEscPanel() = 0;
    // True while the scene keeps the game paused on its own (it fades out).
    virtual bool holdsPause() const { return false; }
};
