#pragma once
// A take station standing on a table of its own (cake, cups): the table is a
// second picture just below the station.
#include "restaurant/stations/cTakeStation.h"

#include <memory>

class cTableStation : public cTakeStation {
public:
    cPicture* getTable() const { return m_table.get(); }

protected:
    cTableStation(cWidget* parent, eItemKind offer, const char* sound);
    // The take station's last steps, the table laid just below it.
    void finishOnTable(float depth);

private:
    std::unique_ptr<cPicture> m_table;
};
