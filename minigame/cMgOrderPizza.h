#pragma once
// The work pizza of an order: empty at first, it registers the ingredients
// its slots wait for and judges every item dropped on it.
#include "minigame/cMgPizzaView.h"

class cMgLoop;

class cMgOrderPizza : public cMgPizzaView {
public:
    cMgOrderPizza(cWidget* parent, cMgItemManager& items);
    ~cMgOrderPizza() override;

    void addSlot(const cMgSlot& slot) override;
    // Within the drop radius of the centre, and not complete.
    bool acceptsDrop(const cPoint& point) const;
    // Lays a copy of the dropped item on the pizza and scores it in the scene.
    void placeItem(cMgLoop& scene, const cMgItem& dropped);
    // Complete: no drops any more, and the belt no longer brings its ingredients.
    void release();
    bool isReleased() const { return m_complete; }

private:
    bool m_complete = false;
    bool m_poor = false;
};
