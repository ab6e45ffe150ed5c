/*
 * Gives click targets their shared behaviour: the hover flag, the two pointer arrows and a hit
 * test against a convex polygon read from configuration. The polygon is checked once when read,
 * since polygonHolds only accepts a point strictly right of every edge. The arrows are owned here
 * but parented to the owning widget, and placePointers sets them by offsets read alongside the
 * polygon.
 */
#include "restaurant/objects/cClickTarget.h"

#include "engine/config/cConfigSection.h"
#include "engine/log/gameLog.h"
#include "ui/cPicture.h"

namespace {

const char* const pointerTexture = "Game/Effects/pointer.dds";

float cross(const cPoint& u, const cPoint& v)
{
    return u.x * v.y - v.x * u.y;
}

} // namespace

cClickTarget::cClickTarget(cWidget* parent)
{
    for (auto& pointer : m_pointers) {
        pointer = std::make_unique<cPicture>(parent);
        pointer->setPicture(cNarrowString(pointerTexture));
    }
}

cClickTarget::~cClickTarget() = default;

eObjectKind cClickTarget::getKind() const
{
    return eObjectKind::clickTarget;
}

eReply cClickTarget::onEvent(const cEvent& event)
{
    if (event.what == eEvent::done)
        m_offer = cOffer::nothing();
    return eReply::accepted;
}

void cClickTarget::setHighlighted(bool on)
{
    m_hovered = on && !m_disabled;
}

void cClickTarget::showHoverOf(const cClickTarget* hovered)
{
    setHighlighted(hovered == this);
}

void cClickTarget::answerPresses(cRoomPresses&) {}

void cClickTarget::showPointer(bool on)
{
    cPicture& first = *m_pointers[0];
    cPicture& second = *m_pointers[1];
    if (on) {
        // The first arrow shows if it is hidden, otherwise the second; with both visible nothing
        // changes. Off tests only the first, because the second is shown only while the first
        // already is.
        cPicture& next = !first.isVisible() ? first : second;
        if (!next.isVisible()) {
            next.show();
            next.enable();
        }
    } else if (first.isVisible()) {
        for (auto& pointer : m_pointers) {
            pointer->hide();
            pointer->disable();
        }
    }
}

bool cClickTarget::polygonHolds(const cPoint& point, const cPoint& position, cPoint size) const
{
    const size_t n = m_controlPoints.size();
    if (n < 3)
        return false;
    // Control points are relative to the picture's top-left corner.
    const cPoint origin = position - size / 2.0f;
    // Starting from the last vertex closes the polygon with the edge from the last point to the
    // first.
    cPoint previous = origin + m_controlPoints[n - 1];
    for (const cPoint& vertex : m_controlPoints) {
        const cPoint current = origin + vertex;
        if (!edgeTest(point, previous, current))
            return false;
        previous = current;
    }
    return true;
}

bool cClickTarget::edgeTest(const cPoint& p, const cPoint& a, const cPoint& b) const
{
    // With y down, a positive cross product means p lies to the right of the edge; a point on the
    // edge counts as outside.
    return cross(b - a, p - a) > 0.0f;
}

bool cClickTarget::isConvexClockwise(const std::vector<cPoint>& polygon)
{
    const size_t n = polygon.size();
    // Fewer than three points passes, though polygonHolds never holds such a shape.
    if (n < 3)
        return true;
    bool turns = false;
    for (size_t i = 0; i < n; ++i) {
        const cPoint& a = polygon[i];
        const cPoint& b = polygon[(i + 1) % n];
        const cPoint& c = polygon[(i + 2) % n];
        // Every corner must turn one way or go straight, and at least one real turn is needed, so
        // a row of collinear points fails.
        const float turn = cross(b - a, c - b);
        if (turn < 0.0f)
            return false;
        turns = turns || turn > 0.0f;
    }
    return turns;
}

void cClickTarget::readClickKeys(const cConfigSection& config, const cNarrowString& owner)
{
    readPointerOffsets(config);
    readPolygon(config, owner);
}

void cClickTarget::readPointerOffsets(const cConfigSection& config)
{
    config.get("pointer_offset", m_pointerOffsets[0]);
    config.get("pointer1_offset", m_pointerOffsets[1]);
}

void cClickTarget::readPolygon(const cConfigSection& config, const cNarrowString& owner)
{
    const std::vector<cPoint> polygon = config.points("v");
    // Points are appended to any already added through addControlPoint, and the check runs on the
    // combined list.
    m_controlPoints.insert(m_controlPoints.end(), polygon.begin(), polygon.end());
    // The hit test would never hold such a polygon: the object would be dead.
    if (!isConvexClockwise(m_controlPoints))
        gameLog(cNarrowString("Warning: the clickable polygon of " + owner.str() +
                              " is not convex and clockwise; it cannot be clicked"));
}

void cClickTarget::placePointers(const cPoint& position, float depth1, float depth2)
{
    m_pointers[0]->setPosition(position + m_pointerOffsets[0]);
    m_pointers[0]->setDepth(depth1);
    m_pointers[1]->setPosition(position + m_pointerOffsets[1]);
    m_pointers[1]->setDepth(depth2);
}
