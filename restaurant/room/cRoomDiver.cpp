/*
 * Drives the diver through four states: start puts him rising at 250 units per second times his
 * speed until he reaches the porthole point, where he snaps and enters the window. There
 * windowTime runs down while pauses in m_gap alternate with the routine in playCycle. When the
 * window ends the animation is reset and he sinks back to his start height, then turns idle so the
 * room's timer resumes.
 */
#include "restaurant/room/cRoomDiver.h"

#include "game/cObjectRegistry.h"
#include "restaurant/room/roomHelpers.h"

namespace {

// The routine's tempo per pair of phases and the pause after each pair, as a
// share of the cycle gap.
constexpr float tempo[3] = {1.5f, 3.5f, 2.5f};
// Phases 1 and 2 form pair 0, 3 and 4 pair 1, 5 and 6 pair 2; after pair 0 the pause is half the
// cycle gap.
constexpr float pauseShare[3] = {0.5f, 0.25f, 1.0f};

} // namespace

cRoomDiver::cRoomDiver(cWidget* parent) : cPicture(parent)
{
    if (const cIniReader* ini = room::roomConfig("Config/o_room_2.ini"))
        load(*ini, cWideString(L"DIVER"));
    setPicture(cNarrowString("Game/Worlds/2/Interior/Room/diver.dds"));
    cObjectRegistry<cRoomDiver>::add(this);
}

cRoomDiver::~cRoomDiver()
{
    hide();
    disable();
    cObjectRegistry<cRoomDiver>::remove(this);
}

void cRoomDiver::start(const cPoint& from, const cPoint& to, float speed, float windowTime, float cycleGap)
{
    m_state = stateRising;
    setPosition(from);
    m_from = from;
    m_to = to;
    m_speed = speed;
    m_windowTime = windowTime;
    m_cycleGap = cycleGap;
    // A full cycle gap passes before the first routine.
    m_gap = cycleGap;
    m_phase = 1;
}

void cRoomDiver::update()
{
    cPicture::update();
    const float dt = getFrameDelta();
    switch (m_state) {
    case stateRising:
        moveBy(cPoint(0.0f, -dt * m_speed * 250.0f));
        if (getPosition().y <= m_to.y) {
            setPosition(m_to);
            m_state = stateInWindow;
        }
        break;
    case stateInWindow:
        // The window runs down during pauses and routine alike.
        if (m_windowTime > 0.0f) {
            m_windowTime -= dt;
            if (m_gap > 0.0f)
                m_gap -= dt;
            else
                playCycle(dt);
        } else {
            setLayerTime(0, 0.0f);
            m_state = stateSinking;
        }
        break;
    case stateSinking:
        moveBy(cPoint(0.0f, dt * m_speed * 250.0f));
        // He is not snapped back; overshoot below the start is left as is.
        if (getPosition().y >= m_from.y)
            m_state = stateIdle;
        break;
    default: break;
    }
}

void cRoomDiver::playCycle(float dt)
{
    // Odd phases play forward at the pair's tempo until the end, even ones backward to 0; then
    // comes the pair's pause and the next phase, 6 wrapping to 1. Phase 4 plays backward at 3.5,
    // pauses a quarter gap and moves on to 5.
    const int32_t pair = (m_phase - 1) / 2;
    const bool forward = m_phase % 2 == 1;
    advanceAnimation((forward ? tempo[pair] : -tempo[pair]) * dt);
    if (forward) {
        if (getLayerTime(0) >= getLayerLength(0))
            ++m_phase;
        return;
    }
    if (getLayerTime(0) > 0.0f)
        return;
    setLayerTime(0, 0.0f);
    m_gap = m_cycleGap * pauseShare[pair];
    m_phase = m_phase == 6 ? 1 : m_phase + 1;
}
