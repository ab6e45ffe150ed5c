#pragma once
// The layers drawn over the records, in the order they are drawn: the fade over the whole
// picture, the statistics from the top-left corner, the developer mark at the bottom-left.
#include "engine/overlays/cDeveloperMark.h"
#include "engine/overlays/cFadeOverlay.h"
#include "engine/overlays/cStatisticsOverlay.h"

#include <span>
#include <vector>

class cOverlays {
public:
    explicit cOverlays(const cStatisticsSwitches& switches);
    cOverlays(const cOverlays&) = delete;
    cOverlays& operator=(const cOverlays&) = delete;

    cFadeOverlay& fade() { return m_fade; }
    const cFadeOverlay& fade() const { return m_fade; }
    cStatisticsOverlay& statistics() { return m_statistics; }
    cDeveloperMark& mark() { return m_mark; }
    const cDeveloperMark& mark() const { return m_mark; }

    // What each shows this frame, in the order they are drawn; valid until the next call.
    std::span<const cRedraw::cOverlayLook> looks(const cOverlayCanvas& canvas);
    // Any of them draws something this frame.
    bool shown(const cOverlayCanvas& canvas) const;
    void draw(const cOverlayCanvas& canvas);

private:
    cFadeOverlay m_fade;
    cStatisticsOverlay m_statistics;
    cDeveloperMark m_mark;
    // First drawn first: each layer above once, in its draw order.
    std::vector<cOverlay*> m_layers;
    std::vector<cRedraw::cOverlayLook> m_looks;
};
