#include "restaurant/objects/cGameObject.h"

#include "engine/core/cConfigSection.h"
#include "restaurant/objects/cPlacement.h"
#include "restaurant/objects/restaurantCodes.h"

cGameObject::cGameObject(cWidget* parent) : cPicture(parent), cClickTarget(this) {}

cGameObject::~cGameObject() = default;

cPoint cGameObject::hoverSize() const
{
    return testTransformFlag(transformCentered) ? getAnimFrameSize() : cPoint();
}

void cGameObject::testMouse()
{
    updateHover(getCursorPos(), getPosition(), hoverSize());
}

void cGameObject::applyHoverRule(bool test, bool value)
{
    if (isDisabled() || getIgnoreHighlight()) {
        test = false;
        value = false;
    }
    if (!test)
        setHovered(value);
    else
        testMouse();
}

void cGameObject::setHighlighted(bool test, bool value)
{
    applyHoverRule(test, value);
    if (m_highlight)
        m_highlight->setShown(isHovered());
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
    m_highlight = std::make_unique<cHighlightOverlay>(centred, this, m_highlightAlpha);
}

void cGameObject::placePointers(float offset1, float offset2)
{
    cClickTarget::placePointers(getPosition(), getDepth() + offset1, getDepth() + offset2);
}
