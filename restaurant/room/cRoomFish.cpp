/*
 * A fish moves horizontally at 250 units per second times its speed, flapping at its ratio times
 * the plain rate, and deletes itself once it reaches the target's x. It stays listed in
 * cObjectRegistry until destroyed.
 */
#include "restaurant/room/cRoomFish.h"

#include "game/cObjectRegistry.h"
#include "restaurant/room/roomHelpers.h"

#include <string>

cRoomFish::cRoomFish(cWidget* parent, int32_t direction, float speed, float ratio, int32_t kind, const cPoint& target)
    : cPicture(parent),
      m_direction(direction),
      m_speed(speed),
      m_ratio(ratio),
      m_target(target)
{
    if (const cIniReader* ini = room::roomConfig("Config/o_room_2.ini"))
        load(*ini, cWideString(L"FISH"));
    setPicture(cNarrowString("Game/Worlds/2/Interior/Room/fish0" + std::to_string(kind) + ".dds"));
    if (direction < 0)
        setTransformFlag(transformMirrorY, true);
    cObjectRegistry<cRoomFish>::add(this);
}

cRoomFish::~cRoomFish()
{
    hide();
    disable();
    cObjectRegistry<cRoomFish>::remove(this);
}

void cRoomFish::update()
{
    cPicture::update();
    const float dt = getFrameDelta();
    moveBy(cPoint(dt * 250.0f * static_cast<float>(m_direction) * m_speed, 0.0f));
    advanceAnimation(dt * m_ratio);
    const float x = getPosition().x;
    // The test turns with the direction, so a fish swimming to falling x stops at or below the
    // target.
    if (m_direction > 0 ? x >= m_target.x : x <= m_target.x)
        deleteLater(this);
}
