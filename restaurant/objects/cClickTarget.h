#pragma once
// What makes a restaurant object something the player can point at and the
// waiter can walk to: its kind, what it offers and how it answers what it is
// told, its shape (a convex polygon), whether the level lights it as the
// object under the pointer, the two pointer arrows of a queued object and the
// point where the waiter stands to use it.
#include "engine/base/cPoint.h"
#include "engine/base/cString.h"
#include "restaurant/objects/restaurantCodes.h"

#include <cstdint>
#include <memory>
#include <vector>

class cConfigSection;
class cPicture;
class cRoomPresses;
class cWidget;

class cClickTarget {
public:
    // The arrows become children of parent: the owning object.
    explicit cClickTarget(cWidget* parent);
    virtual ~cClickTarget();

    cClickTarget(const cClickTarget&) = delete;
    cClickTarget& operator=(const cClickTarget&) = delete;

    virtual eObjectKind getKind() const;
    // The base accepts everything; `done` takes away what was offered.
    virtual eReply onEvent(const cEvent& event);
    const cOffer& getOffer() const { return m_offer; }
    void setOffer(const cOffer& offer) { m_offer = offer; }
    bool isHovered() const { return m_hovered; }
    // The level lights the object under the pointer (on) and dims the rest;
    // a shut object is never lit.
    virtual void setHighlighted(bool on);
    // Lit when it is the hovered object (null: none); an object made of
    // several targets passes the question on to them.
    virtual void showHoverOf(const cClickTarget* hovered);
    // From now on the object takes the pointer's presses in its shape and
    // hands them to the room. A bare target draws nothing and takes none.
    virtual void answerPresses(cRoomPresses& presses);
    // On: the first hidden arrow shows. Off: both go.
    virtual void showPointer(bool on);
    // Whether the polygon holds the point, the object drawn at position;
    // size: the frame size of a picture drawn centred on it, else (0, 0).
    bool polygonHolds(const cPoint& point, const cPoint& position, cPoint size) const;
    // Whether the polygon holds the point where the object is drawn now, open
    // or shut; a bare target is drawn nowhere and holds none.
    virtual bool holds(const cPoint&) const { return false; }
    // Strictly to the right of a -> b as seen on the screen (y down).
    virtual bool edgeTest(const cPoint& p, const cPoint& a, const cPoint& b) const;

    cPoint getStandPoint() const { return m_standPoint; }
    void setStandPoint(const cPoint& point) { m_standPoint = point; }
    void addControlPoint(const cPoint& point) { m_controlPoints.push_back(point); }
    const std::vector<cPoint>& getControlPoints() const { return m_controlPoints; }
    // A shut object takes presses only to say why it is shut.
    virtual void setDisabled(bool disabled) { m_disabled = disabled; }
    bool isDisabled() const { return m_disabled; }
    // Never lit nor pressed while this is set.
    bool getIgnoreHighlight() const { return m_ignoreHighlight; }
    void setIgnoreHighlight(bool ignore) { m_ignoreHighlight = ignore; }
    cPicture* getPointer(int index) const { return m_pointers[index ? 1 : 0].get(); }
    const cPoint& getPointerOffset(int index) const { return m_pointerOffsets[index ? 1 : 0]; }

    // "pointer_offset", "pointer1_offset" and the polygon "v1", "v2", ...;
    // `owner` names the object in the warning about a bad polygon.
    void readClickKeys(const cConfigSection& config, const cNarrowString& owner);
    // The two halves of readClickKeys, for objects that keep them in different sections.
    void readPointerOffsets(const cConfigSection& config);
    void readPolygon(const cConfigSection& config, const cNarrowString& owner);
    // A polygon the hit test can never hold: fewer than three points is
    // allowed (unclickable on purpose), anything else must turn clockwise.
    static bool isConvexClockwise(const std::vector<cPoint>& polygon);
    // Arrow 1 at position + pointer offset, arrow 2 at position + pointer 1 offset.
    void placePointers(const cPoint& position, float depth1, float depth2);

protected:
    void setHovered(bool hovered) { m_hovered = hovered; }

private:
    cPoint m_standPoint;
    bool m_hovered = false;
    bool m_disabled = false;
    bool m_ignoreHighlight = false;
    cOffer m_offer;
    std::unique_ptr<cPicture> m_pointers[2];
    cPoint m_pointerOffsets[2];
    std::vector<cPoint> m_controlPoints;
};
