#pragma once
// The ice-cream counter: a picture with one cover (graphics set 1) or two
// (the others). It is never pressed nor lit itself: each cover answers for
// itself, and is shut and opened with the counter.
#include "restaurant/objects/cGameObject.h"
#include "restaurant/stations/cIceCreamDispenser.h"

#include <memory>
#include <vector>

class cIceCreamTable : public cGameObject {
public:
    explicit cIceCreamTable(cWidget* parent);
    ~cIceCreamTable() override;

    eObjectKind getKind() const override;
    void setDisabled(bool disabled) override;
    // The hovered cover is lit, the counter never.
    void setHighlighted(bool on) override;
    void showHoverOf(const cClickTarget* hovered) override;
    void answerPresses(cRoomPresses& presses) override;
    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;

    const std::vector<std::unique_ptr<cIceCreamDispenser>>& getDispensers() const { return m_dispensers; }

private:
    std::vector<std::unique_ptr<cIceCreamDispenser>> m_dispensers;
};
