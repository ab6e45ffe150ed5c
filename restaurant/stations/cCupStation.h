#pragma once
// The cup station: empty ice-cream cups on a table, always ready; each take
// plays the station once and its sound.
#include "restaurant/stations/cTakeStation.h"

#include <memory>

class cCupStation : public cTakeStation {
public:
    explicit cCupStation(cWidget* parent);
    ~cCupStation() override;

    eObjectKind getKind() const override;
    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;
    cPicture* getTable() const { return m_table.get(); }

private:
    std::unique_ptr<cPicture> m_table;
};
