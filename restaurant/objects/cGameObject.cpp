/*
 * Joins a picture and a click target: the polygon test runs at the picture's current position,
 * hover follows the disabled and ignore-highlight flags with the overlay mirroring it, and presses
 * are passed on through the room presses object that answerPresses registers. Until that
 * registration takesPress is false and onPress does nothing.
 */
#include "restaurant/objects/cGameObject.h"

#include "engine/config/cConfigSection.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/cRoomPresses.h"
#include "restaurant/objects/restaurantCodes.h"

// The picture base is built first, so the click target gets an already constructed widget as its
// arrows' parent.
cGameObject::cGameObject(cWidget* parent) : cPicture(parent), cClickTarget(this) {}

cGameObject::~cGameObject() = default;

cPoint cGameObject::hoverSize() const
{
    // Only a centred picture needs its half frame taken off; otherwise the polygon is relative to
    // the position itself.
    return testTransformFlag(transformCentered) ? getLayerFrameSize(0) : cPoint();
}

bool cGameObject::holds(const cPoint& point) const
{
    return polygonHolds(point, getPosition(), hoverSize());
}

void cGameObject::applyHoverRule(bool on)
{
    setHovered(on && !isDisabled() && !getIgnoreHighlight());
}

void cGameObject::setHighlighted(bool on)
{
    applyHoverRule(on);
    if (m_highlight)
        m_highlight->setShown(isHovered());
}

void cGameObject::answerPresses(cRoomPresses& presses)
{
    answerPressesFor(presses, *this);
}

void cGameObject::answerPressesFor(cRoomPresses& presses, cClickTarget& target)
{
    m_presses = &presses;
    m_pressTarget = &target;
}

bool cGameObject::answersAt(const cPoint& point) const
{
    return !getIgnoreHighlight() && holds(point);
}

bool cGameObject::takesPress(const cPoint& point) const
{
    return m_presses && m_presses->hearsPresses() && isVisible() && answersAt(point);
}

void cGameObject::onPress()
{
    if (m_presses)
        m_presses->onObjectPressed(*m_pressTarget);
}

bool cGameObject::showsActiveCursor() const
{
    // Active only once the object answers presses and the target it stands for is not disabled.
    return m_pressTarget && !m_pressTarget->isDisabled();
}

void cGameObject::loadPlacement(const cNarrowString&) {}

void cGameObject::readCommonKeys(const cConfigSection& config, const cNarrowString& owner)
{
    config.get("highlight_alpha", m_highlightAlpha);
    readClickKeys(config, owner);
}

const cIniReader* cGameObject::openConfig(const char* file, const cWideString& section)
{
    const cIniReader* ini = cPlacement::findIni(file);
    if (ini)
        cPicture::load(*ini, section);
    return ini;
}

void cGameObject::createHighlight(bool centred)
{
    // m_highlightAlpha is read at creation, so readCommonKeys must run first for a configured
    // alpha to take effect.
    m_highlight = std::make_unique<cHighlightOverlay>(centred, this, m_highlightAlpha);
}

void cGameObject::placePointers(float offset1, float offset2)
{
    cClickTarget::placePointers(getPosition(), getDepth() + offset1, getDepth() + offset2);
}
