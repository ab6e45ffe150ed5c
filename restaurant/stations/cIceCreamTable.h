#pragma once
// The ice-cream counter: a picture with one cover (graphics set 1) or two
// (the others). It is never clicked itself: it hands the hover on to the
// cover under the mouse.
#include "restaurant/objects/cGameObject.h"
#include "restaurant/stations/cIceCreamDispenser.h"

#include <memory>
#include <vector>

class cIceCreamTable : public cGameObject {
public:
    explicit cIceCreamTable(cWidget* parent);
    ~cIceCreamTable() override;

    eObjectKind getKind() const override;
    // At most the first cover under the mouse is hovered and linked.
    void setHighlighted(bool test, bool value) override;
    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;

    // The cover found hovered by the last highlight pass; null when none.
    cIceCreamDispenser* getLinkedObject() const { return m_linkedDispenser; }
    const std::vector<std::unique_ptr<cIceCreamDispenser>>& getDispensers() const { return m_dispensers; }

private:
    std::vector<std::unique_ptr<cIceCreamDispenser>> m_dispensers;
    cIceCreamDispenser* m_linkedDispenser = nullptr;
};
