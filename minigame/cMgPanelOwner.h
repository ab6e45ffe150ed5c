#pragma once
// What the minigame's panels and status bar ask of the scene that owns them:
// its status bar, and opening the pause panel. They find the scene as their
// parent (the pause button as its bar's parent).
class cMgStatusPanel;
class cWidget;

class cMgPanelOwner {
public:
    virtual ~cMgPanelOwner() = default;

    // Null while the scene has none.
    virtual cMgStatusPanel* getStatusPanel() = 0;
    virtual void openEscPanel() = 0;
};

// The owner of a panel, or null when the widget is not held by one.
cMgPanelOwner* findMgPanelOwner(cWidget* widget);
