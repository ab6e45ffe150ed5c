#include "restaurant/objects/cHighlightOverlay.h"

#include "restaurant/objects/restaurantCodes.h"

#include <algorithm>

uint8_t clampAlpha(int32_t alpha)
{
    return static_cast<uint8_t>(std::clamp<int32_t>(alpha, 0, 255));
}

cHighlightOverlay::cHighlightOverlay(bool centred, cPicture* owner, int32_t alpha)
    : cPicture(owner),
      cClickTarget(this),
      m_owner(owner)
{
    // Multiplicative blend, texels of half alpha or less cut.
    setFlag(spriteOverlay | spriteHalfAlphaCutout, true);
    setTransformFlag(transformCentered, centred);
    if (m_owner) {
        setPosition(m_owner->getPosition());
        setDepth(m_owner->getDepth() + highlightDepthOffset);
    }
    setAlpha(clampAlpha(alpha));
    copyOwnerFrame();
}

cHighlightOverlay::~cHighlightOverlay() = default;

eObjectKind cHighlightOverlay::getKind() const
{
    return eObjectKind::highlightOverlay;
}

void cHighlightOverlay::setShown(bool on)
{
    // Only on a change of what shows: an overlay hidden with its owner stays
    // shown for when the owner comes back.
    if (on != isVisible())
        cPicture::setShown(on);
}

void cHighlightOverlay::copyOwnerFrame()
{
    if (!m_owner)
        return;
    setPicture(m_owner->getMainTexture());
    setLayerLooped(0, m_owner->getLayerLooped(0));
    setLayerLength(0, m_owner->getLayerLength(0));
    setLayerFrameCount(0, m_owner->getLayerFrameCount(0));
    setLayerFrameSize(0, m_owner->getLayerFrameSize(0));
    setLayerTime(0, m_owner->getLayerTime(0));
}
