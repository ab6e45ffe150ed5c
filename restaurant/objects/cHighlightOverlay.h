#pragma once
// The copy of an object's picture drawn over it while it is hovered: same
// texture and frame, multiplied onto the screen, its faint texels cut away.
#include "restaurant/objects/cClickTarget.h"
#include "ui/cPicture.h"

class cHighlightOverlay : public cPicture, public cClickTarget {
public:
    // owner: the picture copied, also the parent. Alpha outside 0..255 is held to it.
    cHighlightOverlay(bool centred, cPicture* owner, int32_t alpha);
    ~cHighlightOverlay() override;

    eObjectKind getKind() const override;
    void setShown(bool on);
    // Follows the owner's frame and place; the owner calls it after changing either.
    void copyOwnerFrame();

private:
    cPicture* m_owner;
};

// Held to 0..255: configured alphas come from data.
uint8_t clampAlpha(int32_t alpha);
