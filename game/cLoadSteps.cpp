/*
 * Decides when a load draws its bar, using wall time and this thread's processor time. The
 * constructor moves the start back to the window's last picture. take turns progress into halves
 * of a step and records each step it lets through. untilNext tells a wait how long it may sleep.
 */
#include "game/cLoadSteps.h"

#include "platform/clock/clock.h"

#include <algorithm>

cLoadSteps::cLoadSteps(uint32_t steps, size_t files, std::optional<uint32_t> lastShown)
    : m_steps(steps),
      m_files(files),
      m_lastBegan(platform::milliseconds()),
      m_cpuBegan(platform::threadCpuMicroseconds())
{
    // The picture has stood still since the window was last given one, not since this load began.
    if (lastShown)
        m_lastBegan -= std::min(m_lastBegan - *lastShown, wallPerStep);
}

bool cLoadSteps::due(uint32_t now) const
{
    return now - m_lastBegan >= wallPerStep || platform::threadCpuMicroseconds() - m_cpuBegan >= cpuPerStep;
}

std::optional<uint32_t> cLoadSteps::take(size_t made, size_t worked, bool now)
{
    // Halves of a step: with 3 files finished by the worker and 2 made, out of 10 files and 4
    // steps, (3 + 2) * 4 / 10 gives 2 of 8 halves.
    const auto progress = static_cast<uint32_t>((worked + made) * m_steps / m_files);
    if (m_shownAny && progress <= m_shown)
        return std::nullopt;
    const uint32_t at = platform::milliseconds();
    if (!now && made != m_files && !due(at))
        return std::nullopt;
    m_lastBegan = at;
    m_cpuBegan = platform::threadCpuMicroseconds();
    m_shown = progress;
    m_shownAny = true;
    return progress;
}

uint32_t cLoadSteps::untilNext() const
{
    const uint32_t now = platform::milliseconds();
    return due(now) ? lookAgainMs : wallPerStep - (now - m_lastBegan);
}
