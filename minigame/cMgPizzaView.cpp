/*
 * Draws a pizza picture and owns the items lying on it. Each added slot is stored as taken, and a
 * slot whose type has an item definition also gets a sample item placed at the slot's offset from
 * the picture's corner.
 */
#include "minigame/cMgPizzaView.h"

#include "minigame/cMgItem.h"
#include "minigame/cMgItemManager.h"

cMgPizzaView::cMgPizzaView(cWidget* parent, cMgItemManager& items) : cPicture(parent), m_itemManager(items)
{
    setTransformFlag(transformCentered, false);
    setDepth(1100.0f);
}

cMgPizzaView::~cMgPizzaView()
{
    hide();
    disable();
    m_items.clear();
}

void cMgPizzaView::addSlot(const cMgSlot& slot)
{
    // The stored slot is marked taken whatever flag the caller passed.
    cMgSlot taken = slot;
    taken.free = false;
    m_slots.push_back(taken);
    const cMgItemDef* definition = m_itemManager.findDefinition(static_cast<int32_t>(slot.type));
    // A type with no definition keeps its slot but shows no item.
    if (!definition)
        return;
    auto item = std::make_unique<cMgItem>(this, nullptr);
    item->setDefinition(*definition);
    item->showSample();
    item->setPosition(getPosition() + slot.position);
    item->show();
    item->enable();
    addItem(std::move(item));
}

cMgItem& cMgPizzaView::addItem(std::unique_ptr<cMgItem> item)
{
    m_items.push_back(std::move(item));
    cMgItem& added = *m_items.back();
    // Depth grows with each item: the first is at 1201, the second at 1202, all above the
    // picture's 1100.
    added.setDepth(1200.0f + static_cast<float>(m_items.size()));
    added.setPlaced(false);
    return added;
}
