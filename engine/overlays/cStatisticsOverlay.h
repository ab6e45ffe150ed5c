#pragma once
// The statistics from the top-left corner: the frame rate, the pointer, the frame's triangles
// and chunks as the settings switch them on, and the custom lines added during the frame.
#include "engine/base/cPoint.h"
#include "engine/overlays/cOverlay.h"

#include <string>

// The lines it shows, as the "Graphics" settings switch them on.
struct cStatisticsSwitches {
    bool triangles = false;
    bool fps = false;
    bool cursorPos = false;
    bool customInfo = false;
};

class cStatisticsOverlay final : public cOverlay {
public:
    explicit cStatisticsOverlay(const cStatisticsSwitches& switches) : m_switches(switches) {}

    // Shown once, below the statistics, when the custom lines are switched on.
    void addCustomInfo(const std::wstring& text);
    void setCursor(const cPoint& at) { m_cursor = at; }
    // The frame's text, from its figures; the custom lines are used up.
    void compose(uint32_t triangles, uint32_t chunks);

    cRedraw::cOverlayLook look(const cOverlayCanvas& canvas) const override;
    bool shown(const cOverlayCanvas& canvas) const override;
    void draw(const cOverlayCanvas& canvas) override;

private:
    const cStatisticsSwitches& m_switches;
    std::wstring m_customInfo;
    std::wstring m_text;
    cPoint m_cursor;
};
