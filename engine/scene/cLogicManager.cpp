/*
 * Runs one frame of the engine and owns the process-wide sets it works on. tick advances the
 * timer, polls input, folds the pending additions and removals into the update set, deletes queued
 * widgets, updates each listed root, runs the hooks, draws every listed drawable and updates
 * sound; drawOnly skips every step that touches widgets. The sets are function-local statics, so
 * widgets may queue into them before a manager exists.
 */
#include "engine/scene/cLogicManager.h"

#include "engine/graphics/cGraphics.h"
#include "engine/input/cInputManager.h"
#include "engine/records/cDrawRecord.h"
#include "engine/scene/cDrawable.h"
#include "engine/scene/cWidget.h"
#include "engine/scene/escapeRoute.h"
#include "engine/scene/pointerRoute.h"
#include "engine/sound/cSoundManager.h"
#include "engine/timer/cTimer.h"

#include "platform/window/messages.h"

#include <utility>
#include <vector>

cLogicManager* getLogicManager()
{
    return cLogicManager::instance();
}

bool isLogicPaused()
{
    const cLogicManager* logic = getLogicManager();
    return logic && logic->isPaused();
}

void setLogicPaused(bool paused)
{
    if (cLogicManager* logic = getLogicManager())
        logic->setPaused(paused);
}

namespace {

// The left button, Escape and Enter reach what is shown through the scene's routes.
constexpr cPressRoutes sceneRoutes{&pointerroute::press, &pointerroute::release,   &pointerroute::refreshHover,
                                   &escaperoute::press,  &escaperoute::pressEnter, &pointerroute::reset};

// The walk runs even with drawing off: submitDrawable still asks each drawable for its geometry,
// textures, model and flags, which keeps their state moving.
void drawAll(cLogicManager& logic)
{
    cLogicManager::drawSet().walk([&](cDrawable* drawable) { logic.submitDrawable(drawable); });
}

} // namespace

cLogicManager::cLogicManager()
{
    cInputManager::setPressRoutes(&sceneRoutes);
}

cLogicManager::~cLogicManager()
{
    cInputManager::setPressRoutes(nullptr);
}

cWidgetSet& cLogicManager::updateSet()
{
    static cWidgetSet set;
    return set;
}

cWidgetSet& cLogicManager::pendingAdditions()
{
    static cWidgetSet set;
    return set;
}

cWidgetSet& cLogicManager::pendingRemovals()
{
    static cWidgetSet set;
    return set;
}

cWidgetSet& cLogicManager::deleteLaterSet()
{
    static cWidgetSet set;
    return set;
}

cLogicManager::DrawSet& cLogicManager::drawSet()
{
    static DrawSet set;
    return set;
}

void cLogicManager::forgetWidget(cWidget* widget)
{
    updateSet().erase(widget);
    pendingAdditions().erase(widget);
    pendingRemovals().erase(widget);
    deleteLaterSet().erase(widget);
}

void cLogicManager::forgetDrawable(const cDrawable* drawable)
{
    pointerroute::forget(drawable);
}

// The speed before pausing is kept so that resuming restores it: a timer at 2.0 is set to 0 and
// later back to 2.0, while one already at 0 is remembered as 1.0, so resuming never leaves the
// clock stopped. Without a timer only the flag changes.
void cLogicManager::setPaused(bool paused)
{
    m_paused = paused;
    cTimer* timer = getTimer();
    if (!timer)
        return;
    if (paused) {
        const float speed = timer->getSpeed();
        m_rememberedSpeed = speed == 0.0f ? 1.0f : speed;
        timer->setSpeed(0.0f);
    } else {
        timer->setSpeed(m_rememberedSpeed);
    }
}

// Pending changes come before the sweep and the updates, so a root enabled or disabled last frame
// is updated from this one, and a widget queued for deletion is gone before updateAll copies the
// set.
void cLogicManager::tick()
{
    if (cTimer* timer = getTimer())
        timer->update();
    if (cInputManager* input = getInputManager())
        input->poll();
    applyPendingChanges();
    sweepDeleteLater();
    updateAll();
    if (m_frameHook)
        m_frameHook();
    if (m_drawHook)
        m_drawHook();
    // Null when drawing is off: the frame is not begun or ended, but drawAll still runs.
    cGraphics* graphics = m_drawing ? getGraphics() : nullptr;
    if (graphics) {
        if (const cInputManager* input = getInputManager())
            graphics->getOverlays().statistics().setCursor(input->getCursorPos());
        graphics->beginFrame();
    }
    drawAll(*this);
    if (graphics)
        graphics->endFrame();
    if (cSoundManager* sound = getSoundManager())
        sound->update();
}

void cLogicManager::drawOnly()
{
    if (cTimer* timer = getTimer())
        timer->update();
    if (cInputManager* input = getInputManager())
        input->poll();
    if (m_drawHook)
        m_drawHook();
    cGraphics* graphics = m_drawing ? getGraphics() : nullptr;
    if (graphics)
        graphics->beginFrame();
    drawAll(*this);
    if (graphics)
        graphics->endFrame();
    if (cSoundManager* sound = getSoundManager())
        sound->update();
}

// Only posts the destroy message, and the current frame runs to its end. Without graphics nothing
// happens.
void cLogicManager::quit()
{
    if (cGraphics* graphics = getGraphics())
        platform::postMessage(graphics->getWindow(), platform::msgDestroy, 0, 0);
}

// Removals are applied before additions, and both queues are emptied so that no change is applied
// twice.
void cLogicManager::applyPendingChanges()
{
    for (cWidget* widget : pendingRemovals())
        updateSet().erase(widget);
    pendingRemovals().clear();
    updateSet().insert(pendingAdditions().begin(), pendingAdditions().end());
    pendingAdditions().clear();
}

void cLogicManager::sweepDeleteLater()
{
    // Destructors may queue more objects or take others out of the set;
    // each pass takes what is queued now.
    while (cWidget* widget = deleteLaterSet().takeFirst())
        delete widget;
}

void cLogicManager::updateAll()
{
    // An update may destroy other listed objects; those leave the set at
    // once, so each is looked up again before it is called. The copy's
    // storage is kept between frames (a nested tick takes a fresh one).
    // Entries are looked up by serial: the pointer of a destroyed widget is
    // never read.
    static std::vector<std::pair<uint64_t, cWidget*>> spare;
    std::vector<std::pair<uint64_t, cWidget*>> order;
    order.swap(spare);
    // For example, if root 5's update destroys root 7, 7's destructor erases it from the set,
    // containsSerial(7) fails and 7 is skipped. A root enabled during the loop only reaches the
    // pending additions and is first updated next frame.
    for (auto it = updateSet().begin(); it != updateSet().end(); ++it)
        order.emplace_back(it.serial(), *it);
    for (const auto& [serial, widget] : order)
        if (updateSet().containsSerial(serial))
            updateObject(widget);
    order.clear();
    order.swap(spare);
}

void cLogicManager::updateObject(cWidget* widget)
{
    widget->update();
}

// Each query is made whether or not drawing is on. The record keeps the address of the drawable's
// render block, not a copy.
void cLogicManager::submitDrawable(cDrawable* drawable)
{
    cDrawRecord record;
    record.block = &drawable->refreshGeometry();
    record.textures[0] = drawable->takeLayerTexture(0);
    record.textures[1] = drawable->takeLayerTexture(1);
    drawable->takeModel(record.model, record.modelInstance);
    record.flags = drawable->getFlags();
    if (cGraphics* graphics = m_drawing ? getGraphics() : nullptr)
        graphics->drawItem(record);
}
