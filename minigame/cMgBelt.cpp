/*
 * Moves the belt items each frame and lays new ones. update advances the tape offset and moves
 * every item along the start-to-finish vector. Items that pass the belt's length go to the lost
 * handler, and then spawn runs. spawn asks the item manager for a needed type once the newest
 * item, at the back of the list, is a full spacing below the start. Each item's y is snapped so
 * its fraction matches the tape offset's fraction, which keeps the items and the tape moving
 * together.
 */
#include "minigame/cMgBelt.h"

#include "minigame/cMgItemManager.h"

#include <cmath>
#include <vector>

cMgBelt::cMgBelt(const cMgConveyorSettings& settings, cMgItemManager& items, bool endless)
    : m_settings(settings),
      m_manager(items),
      m_endless(endless),
      m_speed(settings.moveSpeed)
{
}

float cMgBelt::alignToTape(float y) const
{
    // Keeps the whole part of y and takes the fraction of m_tapeTop. With tapeTop 3.25, y 12.7
    // gives 12.25 and y -2.3 gives -3 + 0.25 = -2.75.
    float whole = std::trunc(y);
    if (y < 0.0f)
        whole -= 1.0f;
    return whole + (m_tapeTop - std::trunc(m_tapeTop));
}

void cMgBelt::update(float dt, float captureBottom, const cLostHandler& onLost)
{
    // A stopped belt does not move, spawn or report lost items.
    if (m_stopped)
        return;
    // Only the endless game speeds up, by accelerate per second.
    if (m_endless)
        m_speed += dt * m_settings.accelerate;
    // The first fastStartCount items come five times as fast. This scaled dt also drives the tape
    // and the item step below.
    if (m_spawned < fastStartCount)
        dt *= 5.0f;
    m_tapeTop += dt * m_speed;
    // With a period set, tapeTop wraps to stay within one tape height. Without one it just grows.
    if (m_tapePeriod > 0.0f && m_tapeTop >= m_tapePeriod)
        m_tapeTop -= m_tapePeriod;

    cPoint direction = m_settings.belt;
    vec2Normalize(direction);
    const float length = vectorLength(m_settings.belt);
    const cPoint step = vec2Scaled(direction, dt * m_speed);
    // Lost items leave the list during the walk and reach the handler after
    // it, so a handler that deletes items or takes them off the belt is safe.
    std::vector<std::unique_ptr<cMgBeltItem>> lostItems;
    for (auto it = m_items.begin(); it != m_items.end();) {
        cMgBeltItem& item = **it;
        // Items below captureBottom (larger y) move by fallSpeedMultiplier times the step.
        const cPoint move = item.position.y > captureBottom ? vec2Scaled(step, m_settings.fallSpeedMultiplier) : step;
        const cPoint next = item.position + move;
        if (vectorLength(next - m_settings.start) > length) {
            (*it)->position = next;
            // A lost item keeps its unaligned final position.
            lostItems.push_back(std::move(*it));
            it = m_items.erase(it);
            continue;
        }
        // Only y is snapped to the tape; x keeps its fraction.
        item.position = {next.x, alignToTape(next.y)};
        ++it;
    }
    for (std::unique_ptr<cMgBeltItem>& lost : lostItems) {
        // Without a handler, each lost item is destroyed with lostItems when the method returns.
        if (onLost)
            onLost(std::move(lost));
    }
    // Spawning after the move measures the gap from the newest item's new position.
    spawn();
}

void cMgBelt::spawn()
{
    // The gap is measured in y only. An empty belt counts as exactly one spacing, so an item is
    // laid at once.
    const float gap =
        m_items.empty() ? m_settings.distanceBetweenItems : m_items.back()->position.y - m_settings.start.y;
    if (gap < m_settings.distanceBetweenItems)
        return;
    // The overshoot keeps the spacing even. With spacing 100 and the newest item 103 below start,
    // the new item starts 3 below start, plus noise.
    const float leftover = gap - m_settings.distanceBetweenItems;
    const int32_t type = m_manager.pickNeededType();
    // Type 0 lays nothing; the next frame tries again.
    if (type == 0)
        return;
    const cPoint noise = mgPlaceNoise(m_settings.placeNoise);
    ++m_spawned;
    auto item = std::make_unique<cMgBeltItem>();
    item->type = type;
    item->position = m_settings.start + noise;
    item->position.y = alignToTape(item->position.y + leftover);
    m_items.push_back(std::move(item));
}

std::unique_ptr<cMgBeltItem> cMgBelt::take(const cMgBeltItem* item)
{
    // Matches by address and returns null for an item no longer on the belt.
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->get() == item) {
            std::unique_ptr<cMgBeltItem> taken = std::move(*it);
            m_items.erase(it);
            return taken;
        }
    }
    return nullptr;
}
