#pragma once
// What the minigame's panels and status bar ask of the scene that owns them:
// its status bar, and opening the pause panel. Each is given the scene when it
// is made.
class cMgStatusPanel;

class cMgPanelOwner {
public:
    virtual ~cMgPanelOwner() = default;

    // Null while the scene has none.
    virtual cMgStatusPanel* getStatusPanel() = 0;
    virtual void openEscPanel() = 0;
};
