/*
 * Pairs a take station with a table picture drawn just below it.
 */
#include "restaurant/stations/cTableStation.h"

cTableStation::cTableStation(cWidget* parent, eItemKind offer, const char* sound)
    : cTakeStation(parent, offer, sound),
      m_table(std::make_unique<cPicture>(this))
{
}

void cTableStation::finishOnTable(float depth)
{
    finishBuild(depth);
    // The table sits one depth unit under the station.
    m_table->setDepth(depth - 1.0f);
}
