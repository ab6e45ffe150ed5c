/*
 * A bubble moves each frame against its direction by a speed-scaled step, plus a sideways shift
 * that swings between plus and minus the amplitude. Bigger bubbles also shrink at a fixed rate. It
 * deletes itself once above y 20 or shrunk to its target, and stays listed in cObjectRegistry
 * until destroyed.
 */
#include "restaurant/room/cRoomBubble.h"

#include "game/cObjectRegistry.h"
#include "restaurant/room/roomHelpers.h"

cRoomBubble::cRoomBubble(cWidget* parent, float scale, float shrinkTo, float speed, const cPoint& position,
                         const cPoint& direction, float amplitude)
    : cPicture(parent),
      m_speed(speed),
      m_direction(direction),
      m_side(direction.y, -direction.x),
      m_shrinkTo(shrinkTo),
      m_sway(amplitude),
      m_amplitude(amplitude)
{
    if (const cIniReader* ini = room::roomConfig("Config/o_room_2.ini"))
        load(*ini, cWideString(L"BUBBLE"));
    setPicture(cNarrowString("Game/Worlds/2/Interior/Room/bubble.dds"));
    setScale(scale);
    setPosition(position);
    // Registered once whole: a constructor that throws leaves no entry behind.
    cObjectRegistry<cRoomBubble>::add(this);
}

cRoomBubble::~cRoomBubble()
{
    hide();
    disable();
    cObjectRegistry<cRoomBubble>::remove(this);
}

void cRoomBubble::update()
{
    cPicture::update();
    const float dt = getFrameDelta();
    // 200 units per second at speed 1.
    const float step = dt * 200.0f * m_speed;
    // The sideways part is a shift per frame, not per second.
    setPosition(getPosition() - (vec2Scaled(m_direction, step) + vec2Scaled(m_side, m_sway)));
    bool finished = getPosition().y < 20.0f;
    if (m_shrinkTo > 0.0f) {
        const cPoint scale = getScale();
        // Shrinks by 0.5 per second on both axes.
        setScaleXY(cPoint(scale.x - 0.5f * dt, scale.y - 0.5f * dt));
        finished = finished || getScale().x <= m_shrinkTo;
    }
    if (finished)
        deleteLater(this);
    // The sway starts at plus the amplitude heading down and turns at each bound, changing by one
    // unit per second.
    if (m_swayDir > 0.0f && m_sway >= m_amplitude)
        m_swayDir = -1.0f;
    if (m_swayDir <= 0.0f && m_sway <= -m_amplitude)
        m_swayDir = 1.0f;
    m_sway += dt * m_swayDir;
}
