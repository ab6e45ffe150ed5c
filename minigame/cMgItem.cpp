/*
 * Runs one ingredient's life between belt, hand and pizza. It keeps a fractional logical position
 * but draws at truncated pixels, and moves through the onBelt, held and placed states. A press on
 * a belt item asks the conveyor to pick it up and starts the drag only if it became the held item.
 * While held, update follows the cursor and notes whether the item has left the capture area. A
 * later press or release drops it on a pizza, into the refuse bin or back on the belt; until then
 * the conveyor owns it.
 */
#include "minigame/cMgItem.h"

#include "engine/sound/cSoundManager.h"
#include "minigame/cMgConveyor.h"
#include "minigame/cMgLoop.h"
#include "minigame/mgDragState.h"

#include <cmath>
#include <memory>

namespace {

void play(const char* sound)
{
    if (cSoundManager* sounds = getSoundManager())
        sounds->playSample(cNarrowString(sound), -1);
}

} // namespace

cMgItem::cMgItem(cWidget* parent, cMgLoop* scene) : cPicture(parent), m_scene(scene)
{
    // The logical position starts at the picture's own.
    m_position = cPicture::getPosition();
    setDepth(1400.0f);
}

cMgItem::~cMgItem()
{
    hide();
    disable();
    // Clears the drag so nothing points at this destroyed item.
    if (getDraggedItem() == this)
        setDraggedItem(nullptr);
}

void cMgItem::setPosition(const cPoint& position)
{
    m_position = position;
    // Truncation draws 12.9 at 12 and -0.5 at 0.
    cPicture::setPosition(cPoint(std::trunc(position.x), std::trunc(position.y)));
}

void cMgItem::setDefinition(const cMgItemDef& definition)
{
    m_definition = definition;
    setPicture(definition.picture);
}

void cMgItem::showSample()
{
    setPicture(cNarrowString("MiniGame/Items/sample_item_" + std::to_string(m_definition.type) + ".dds"));
}

void cMgItem::setPlaced(bool withSound)
{
    m_state = placed;
    if (withSound)
        play("sounds/mini_game/pizza_item_put.ogg");
}

bool cMgItem::hitTest(const cPoint& point) const
{
    const cPoint& size = m_definition.size;
    cPoint topLeft = m_position;
    // Centered pictures are measured from their center. The definition's size is used, not the
    // texture's.
    if (testTransformFlag(transformCentered))
        topLeft = m_position - size / 2.0f;
    return isPointInRect(point, {topLeft.x, topLeft.y, topLeft.x + size.x, topLeft.y + size.y});
}

const cMgItemManager* cMgItem::manager() const
{
    return m_scene ? &m_scene->getItemManager() : nullptr;
}

bool cMgItem::isBelowCapture() const
{
    const cMgItemManager* items = manager();
    // Items without a scene are never below the capture area.
    return items && m_position.y > items->rectForCapture[3];
}

bool cMgItem::takesPress(const cPoint& point) const
{
    // Once the game is over the belt stands and the hand is frozen.
    const cMgItemManager* items = manager();
    // Items without a scene, such as sample-pizza items, never take a press.
    if (!items || !isEnabled() || !isVisible() || m_scene->getConveyor().isStopped())
        return false;
    if (m_state == held)
        return true;
    // A belt item takes a press only when nothing is being dragged, so one item is carried at a
    // time.
    return m_state == onBelt && !getDraggedItem() && isPointInRect(point, items->rectForCapture) && hitTest(point);
}

void cMgItem::onPress()
{
    cMgConveyor& conveyor = m_scene->getConveyor();
    if (m_state == onBelt) {
        conveyor.pickUp(*this);
        // The conveyor refuses while another item is held or when this item is not one of its
        // views; the press then does nothing.
        if (conveyor.getHeld() != this)
            return;
        setDraggedItem(this);
        // Cleared so that releasing the press that picked the item up does not lay it straight
        // back.
        m_leftCapture = false;
        m_state = held;
        setDepth(3400.0f);
        return;
    }
    if (m_state != held)
        return;
    // A press back over the belt lays the item down again; elsewhere it is dropped.
    if (isPointInRect(getCursorPos(), m_scene->getItemManager().rectForCapture)) {
        setDraggedItem(nullptr);
        // The conveyor moves its ownership of this item from the hand back to its views.
        conveyor.returnItem(*this);
        return;
    }
    dropOnTarget();
}

void cMgItem::update()
{
    cPicture::update();
    if (m_state != held)
        return;
    const cPoint cursor = getCursorPos();
    setPosition(cursor);
    // Once set, the flag stays set until the next pickup.
    if (const cMgItemManager* items = manager(); items && !isPointInRect(cursor, items->rectForCapture))
        m_leftCapture = true;
}

bool cMgItem::dropOnTarget()
{
    cMgLoop& scene = *m_scene;
    // Looks up the target at the logical position, which update keeps at the cursor.
    if (cMgOrderPizza* target = scene.findDropTarget(m_position)) {
        setPlaced(true);
        setDraggedItem(nullptr);
        // The pizza keeps a copy of its own; the one in the hand goes now.
        const std::unique_ptr<cMgItem> self = scene.getConveyor().takeHeld(*this);
        // self keeps the item alive through placeItem and destroys it on return, so nothing uses
        // members after this.
        scene.placeItem(*target, *this);
        return true;
    }
    if (isPointInRect(getCursorPos(), scene.getItemManager().rectForRefuseBin)) {
        // The penalty comes first. Discarding what takeHeld returns then destroys this item at
        // once.
        scene.penalizeLostItem(this);
        setDraggedItem(nullptr);
        play("sounds/mini_game/pizza_item_throw_out1.ogg");
        scene.getConveyor().takeHeld(*this);
        return true;
    }
    // Over neither target, the item stays in the hand.
    return false;
}

void cMgItem::onRelease()
{
    // A release after stop is ignored, as presses are.
    if (!m_scene || m_state != held || m_scene->getConveyor().isStopped())
        return;
    if (dropOnTarget())
        return;
    // A release puts the item back only if it was carried out of the capture area first.
    if (m_leftCapture && isPointInRect(getCursorPos(), m_scene->getItemManager().rectForCapture)) {
        setDraggedItem(nullptr);
        m_scene->getConveyor().returnItem(*this);
    }
}
