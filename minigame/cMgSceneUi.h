#pragma once
// The panels, the status bar and the popups of the minigame as the scene
// drives them: the scene reaches them only through this, so that they are
// made apart from its rules.
#include "engine/base/cPoint.h"
#include "engine/base/cString.h"

#include <cstdint>
#include <functional>
#include <memory>

class cMgLoop;
class cMgStatusPanel;

class cMgSceneUi {
public:
    enum ePanel : int32_t { panelNone = 0, panelStart, panelEsc, panelGameOver, panelGameOverEndless };

    virtual ~cMgSceneUi() = default;

    // The status bar; null when it is not drawn.
    virtual cMgStatusPanel* getStatusPanel() const { return nullptr; }
    virtual void setCash(int32_t score) = 0;
    virtual void setTime(float seconds) = 0;
    // No slide step installed.
    virtual bool isStatusIdle() const = 0;
    virtual void startSlideIn() = 0;
    virtual void startSlideOut() = 0;
    virtual void setPauseButtonActive(bool active) = 0;
    virtual bool isPauseButtonActive() const = 0;
    // The bar's pause key: opens the esc panel while the bar is active.
    virtual void pressPauseKey() = 0;

    // The modal panels.
    virtual void loadStartPanel(bool endless) = 0;
    // Shown, enabled and activated with its controls: it starts its drop. The
    // pause panel tells the scene its choice once it has left the screen
    // (cMgLoop::onPauseClosed); the scene asks for the others.
    virtual void showPanel(ePanel panel) = 0;
    // Hidden, disabled and deactivated with its controls.
    virtual void closePanel(ePanel panel) = 0;
    virtual bool isPanelVisible(ePanel panel) const = 0;
    // True once after the panel was closed and has left the screen.
    virtual bool consumeClosed(ePanel panel) = 0;
    virtual void setGameOver(int32_t levelScore, int32_t totalScore, int32_t cash) = 0;
    virtual void setEndlessScore(int32_t score) = 0;

    // The popups.
    virtual void addScoreText(const cWideString& text, const cPoint& at, uint32_t rgb) = 0;
    virtual void addCompleteMessage(const cPoint& at) = 0;
    virtual bool isScoreTextAlive() const = 0;
    virtual bool isMessageAlive() const = 0;
    // Every live score text and message: none may outlive the scene.
    virtual void destroyPopups() = 0;
};

using cMgSceneUiFactory = std::function<std::unique_ptr<cMgSceneUi>(cMgLoop& scene)>;
