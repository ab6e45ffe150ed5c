#pragma once
// The order of one frame: timer, input, the update set's pending changes,
// the delete-later sweep, updates, the frame hook, drawing and sound.
#include "engine/base/cSingleton.h"
#include "engine/scene/cDrawSet.h"
#include "engine/scene/cWidget.h"

class cDrawable;

class cLogicManager : public cSingleton<cLogicManager> {
public:
    using FrameHook = void (*)();
    using DrawSet = cDrawSet;

    // Hands the input manager the scene's routes for the left button and
    // Escape while it lives.
    cLogicManager();
    ~cLogicManager() override;

    // Pausing sets the timer's first speed to 0 and remembers it for resuming.
    virtual void setPaused(bool paused);
    virtual bool isPaused() const { return m_paused; }
    virtual void tick();
    // A load's step between two of its files: the clock, the window's messages, the drawing of
    // what is shown (the loading screen over all) and the sound go on; nothing is updated, so the
    // frame the load runs in is never entered again from inside it.
    virtual void drawOnly();
    virtual void quit();
    virtual void setFrameHook(FrameHook hook) { m_frameHook = hook; }
    // Called as each frame's drawing begins, a load's step's (drawOnly) too: for a watcher of the
    // pictures drawn, where the frame hook counts the ticks.
    void setDrawHook(FrameHook hook) { m_drawHook = hook; }
    // Off, a frame still readies every shown drawable (their animations end
    // and call back as on the screen) but hands nothing to the graphics
    // manager: for play that nobody looks at.
    void setDrawing(bool on) { m_drawing = on; }

    void updateObject(cWidget* widget);
    void submitDrawable(cDrawable* drawable);
    static void sweepDeleteLater();

    // The process-wide sets, each in the order the widgets were made; they
    // exist with or without a logic manager.
    static cWidgetSet& updateSet();
    static cWidgetSet& pendingAdditions();
    static cWidgetSet& pendingRemovals();
    static cWidgetSet& deleteLaterSet();
    static DrawSet& drawSet();
    // Takes a destroyed widget out of every set at once.
    static void forgetWidget(cWidget* widget);
    // Puts a destroyed drawable out of the pointer's reach.
    static void forgetDrawable(const cDrawable* drawable);

private:
    void applyPendingChanges();
    void updateAll();

    FrameHook m_frameHook = nullptr;
    FrameHook m_drawHook = nullptr;
    bool m_drawing = true;
    bool m_paused = false;
    float m_rememberedSpeed = 1.0f;
};

cLogicManager* getLogicManager();
// Without a logic manager nothing is paused and pausing does nothing.
bool isLogicPaused();
void setLogicPaused(bool paused);
