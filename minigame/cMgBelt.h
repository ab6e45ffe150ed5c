#pragma once
// The motion of the conveyor belt: items ride from the start to the finish at
// the belt's speed, aligned to the tape's sub-pixel offset, and a new needed
// item is laid whenever the newest one has moved far enough.
#include "engine/base/cPoint.h"
#include "minigame/cMgConveyorSettings.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>

class cMgItemManager;

struct cMgBeltItem {
    int32_t type = 0;
    cPoint position;
};

class cMgBelt {
public:
    using cItems = std::list<std::unique_ptr<cMgBeltItem>>;
    // Takes a lost item; the belt has already let go of it, so the handler may
    // delete it or touch the belt.
    using cLostHandler = std::function<void(std::unique_ptr<cMgBeltItem>)>;

    cMgBelt(const cMgConveyorSettings& settings, cMgItemManager& items, bool endless);

    // One frame of dt seconds; `captureBottom` is where items start to fall off.
    void update(float dt, float captureBottom, const cLostHandler& onLost);
    void stop() { m_stopped = true; }
    // Puts a held item back in front of the others (it never counts as the newest).
    void returnItem(std::unique_ptr<cMgBeltItem> item) { m_items.push_front(std::move(item)); }
    // Takes an item off the belt (picked up); none when it is not on it.
    std::unique_ptr<cMgBeltItem> take(const cMgBeltItem* item);

    const cItems& items() const { return m_items; }
    float speed() const { return m_speed; }
    float tapeTop() const { return m_tapeTop; }
    uint32_t spawned() const { return m_spawned; }
    void setTapePeriod(float period) { m_tapePeriod = period; }

    static constexpr uint32_t fastStartCount = 4;

private:
    float alignToTape(float y) const;
    void spawn();

    cMgConveyorSettings m_settings;
    cMgItemManager& m_manager;
    bool m_endless;
    bool m_stopped = false;
    float m_speed;
    float m_tapeTop = 0.0f;
    float m_tapePeriod = 0.0f;
    uint32_t m_spawned = 0;
    cItems m_items;
};
