#pragma once
// The cake station: a cover over a table; cake is always ready, each take
// lifts the cover once and plays the station's sound.
#include "restaurant/stations/cTableStation.h"

class cCakeStation : public cTableStation {
public:
    explicit cCakeStation(cWidget* parent);
    ~cCakeStation() override;

    eObjectKind getKind() const override;
    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;
};
