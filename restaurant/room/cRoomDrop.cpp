/*
 * A drop falls faster each frame: its speed grows by 250 times acceleration per second and it
 * moves 250 times speed per second. Once it reaches the end height it is pinned there and plays
 * its splash, fading over the last third and deleting itself when the splash ends.
 */
#include "restaurant/room/cRoomDrop.h"

#include "game/cObjectRegistry.h"
#include "restaurant/room/roomHelpers.h"

#include <algorithm>
#include <cmath>

cRoomDrop::cRoomDrop(cWidget* parent, float speed, float acceleration, const cPoint& start, const cPoint& end)
    : cPicture(parent),
      m_speed(speed),
      m_acceleration(acceleration),
      m_end(end)
{
    if (const cIniReader* ini = room::roomConfig("Config/o_room_2.ini"))
        load(*ini, cWideString(L"DROP"));
    setPicture(cNarrowString("Game/Worlds/2/Interior/Room/water_drop.dds"));
    setPosition(start);
    cObjectRegistry<cRoomDrop>::add(this);
}

cRoomDrop::~cRoomDrop()
{
    hide();
    disable();
    cObjectRegistry<cRoomDrop>::remove(this);
}

void cRoomDrop::update()
{
    cPicture::update();
    const float dt = getFrameDelta();
    m_speed += dt * 250.0f * m_acceleration;
    moveBy(cPoint(0.0f, dt * 250.0f * m_speed));
    if (getPosition().y < m_end.y)
        return;
    setPosition(m_end);
    advanceAnimation(dt);
    const float length = getLayerLength(0);
    const float time = getLayerTime(0);
    // A splash that does not loop stops at its end: reaching it is enough.
    bool finished = false;
    if (time >= length) {
        setLayerTime(0, length);
        finished = true;
    }
    // Fading starts after two thirds of the splash: length 0.6 with 0.1 left gives alpha 25.
    if (time > length / 1.5f) {
        // Held to a byte: a splash longer than a second would start above 255.
        const float alpha = std::clamp(std::trunc((length - getLayerTime(0)) * 255.0f), 0.0f, 255.0f);
        setAlpha(static_cast<uint8_t>(alpha));
    }
    if (finished)
        deleteLater(this);
}
