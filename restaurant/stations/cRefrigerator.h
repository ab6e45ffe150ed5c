#pragma once
// The refrigerator: a drink is always ready; each take plays the door once
// and the refrigerator's sound.
#include "restaurant/stations/cTakeStation.h"

class cRefrigerator : public cTakeStation {
public:
    explicit cRefrigerator(cWidget* parent);
    ~cRefrigerator() override;

    eObjectKind getKind() const override;
    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;
};
