#pragma once
// One puff of the cook's flour cloud: it drifts, grows up to its largest
// size, turns and fades out as its description says, then ends itself.
#include "restaurant/effects/cFlourDesc.h"
#include "ui/cPicture.h"

class cFxFlour : public cPicture {
public:
    cFxFlour(cWidget* parent, const cFlourDesc& description);
    ~cFxFlour() override;

    void update() override;
    // Shows the description's state.
    void apply();
    const cFlourDesc& getState() const { return m_state; }

private:
    cFlourDesc m_state;
};
