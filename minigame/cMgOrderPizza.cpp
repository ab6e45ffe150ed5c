/*
 * Gives an order's work pizza one needed entry per slot, so the belt knows what to bring. Each
 * drop becomes an item on the pizza, is matched to the nearest free slot of its kind and is scored
 * through the scene. Once the pizza holds as many items as it has slots, all its entries are
 * released, and the bonus is awarded unless some drop was poor.
 */
#include "minigame/cMgOrderPizza.h"

#include "engine/sound/cSoundManager.h"
#include "minigame/cMgItem.h"
#include "minigame/cMgItemManager.h"
#include "minigame/cMgJudge.h"
#include "minigame/cMgLoop.h"

cMgOrderPizza::cMgOrderPizza(cWidget* parent, cMgItemManager& items) : cMgPizzaView(parent, items) {}

cMgOrderPizza::~cMgOrderPizza()
{
    // Nothing may stay needed for a pizza that is gone.
    m_itemManager.releaseItems(this, cMgItemManager::allTypes);
}

void cMgOrderPizza::addSlot(const cMgSlot& slot)
{
    cMgSlot open = slot;
    // Slots start free, whatever the recipe's flag says.
    open.free = true;
    m_slots.push_back(open);
    m_itemManager.addNeeded(this, static_cast<int32_t>(slot.type));
}

bool cMgOrderPizza::acceptsDrop(const cPoint& point) const
{
    return ::acceptsDrop(getPosition(), point, m_complete);
}

void cMgOrderPizza::release()
{
    m_complete = true;
    m_itemManager.releaseItems(this, cMgItemManager::allTypes);
}

void cMgOrderPizza::placeItem(cMgLoop& scene, const cMgItem& dropped)
{
    // The pizza keeps its own copy, and every drop adds an item, whether it hits a slot or not.
    auto copy = std::make_unique<cMgItem>(this, nullptr);
    copy->setDefinition(dropped.getDefinition());
    copy->setPosition(dropped.getPosition());
    copy->show();
    copy->enable();
    cMgItem& item = addItem(std::move(copy));
    const int32_t kind = item.getKind();
    const cMgNearestSlot nearest =
        findNearestSlot(m_slots, static_cast<uint32_t>(kind), item.getPosition() - getPosition());
    int32_t points = scene.scoreForDistance(nearest.distance);
    // Fewer than 1 point marks a poor drop: without a slot of the kind the alien penalty applies,
    // and a slot too far away gives the miss penalty.
    if (points < 1) {
        m_poor = true;
        if (nearest.slot < 0) {
            points = scene.getPenaltyAlien();
        } else {
            points = scene.getPenaltyMiss();
            // A miss still takes one needed entry of the kind, although the slot stays free.
            m_itemManager.releaseItems(this, kind);
        }
    } else {
        m_itemManager.releaseItems(this, kind);
        m_slots[static_cast<size_t>(nearest.slot)].free = false;
    }
    scene.addItemScore(points, &item);
    // Completion is by count, misses and alien items included: 4 slots and 4 drops with one miss
    // complete the pizza, but as a poor one.
    if (m_items.size() != m_slots.size())
        return;
    // Release stops further drops and removes the needed entries that remain.
    release();
    cSoundManager* sounds = getSoundManager();
    if (!m_poor) {
        scene.awardPizzaComplete(this);
        if (sounds)
            sounds->playSample(cNarrowString("sounds/mini_game/pizza_bonus.ogg"), -1);
    } else if (sounds) {
        sounds->playSample(cNarrowString("sounds/mini_game/pizza_completed.ogg"), -1);
    }
}
