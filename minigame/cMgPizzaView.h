#pragma once
// A pizza picture with its slots and the items lying on it; the sample pizza
// of an order shows the small form of each ingredient at its slot. The
// position is the picture's top-left corner; the items, its children, ride with it.
#include "minigame/cMgSlot.h"
#include "ui/cPicture.h"

#include <memory>
#include <vector>

class cMgItem;
class cMgItemManager;

class cMgPizzaView : public cPicture {
public:
    cMgPizzaView(cWidget* parent, cMgItemManager& items);
    ~cMgPizzaView() override;

    virtual void addSlot(const cMgSlot& slot);
    // The item lies on the pizza from now on, drawn above the ones before it.
    virtual cMgItem& addItem(std::unique_ptr<cMgItem> item);

    const std::vector<cMgSlot>& getSlots() const { return m_slots; }
    size_t itemCount() const { return m_items.size(); }
    cMgItem* itemAt(size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }

protected:
    cMgItemManager& m_itemManager;
    std::vector<std::unique_ptr<cMgItem>> m_items;
    std::vector<cMgSlot> m_slots;
};
