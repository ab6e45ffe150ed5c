#pragma once
// The cup station: empty ice-cream cups on a table, always ready; each take
// plays the station once and its sound.
#include "restaurant/stations/cTableStation.h"

class cCupStation : public cTableStation {
public:
    explicit cCupStation(cWidget* parent);
    ~cCupStation() override;

    eObjectKind getKind() const override;
    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;
};
