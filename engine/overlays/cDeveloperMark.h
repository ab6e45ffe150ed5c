#pragma once
// The developer switches that are on, named in the bottom-left corner over everything, the fade
// included.
#include "engine/overlays/cOverlay.h"

#include <string>

class cDeveloperMark final : public cOverlay {
public:
    // Empty: no mark.
    void setText(const std::wstring& text) { m_text = text; }
    const std::wstring& text() const { return m_text; }

    cRedraw::cOverlayLook look(const cOverlayCanvas& canvas) const override;
    bool shown(const cOverlayCanvas& canvas) const override;
    void draw(const cOverlayCanvas& canvas) override;

private:
    std::wstring m_text;
};
