/*
 * Keeps the fade, the statistics and the developer mark in one list of pointers, fade first, so
 * looks, shown and draw each walk the same layers in draw order.
 */
#include "engine/overlays/cOverlays.h"

#include <algorithm>

cOverlays::cOverlays(const cStatisticsSwitches& switches)
    : m_statistics(switches),
      m_layers{&m_fade, &m_statistics, &m_mark},
      m_looks(m_layers.size())
{
}

std::span<const cRedraw::cOverlayLook> cOverlays::looks(const cOverlayCanvas& canvas)
{
    // Each look overwrites its own slot in m_looks, which the returned span shows.
    for (size_t i = 0; i < m_layers.size(); ++i)
        m_looks[i] = m_layers[i]->look(canvas);
    return m_looks;
}

bool cOverlays::shown(const cOverlayCanvas& canvas) const
{
    return std::any_of(m_layers.begin(), m_layers.end(), [&](const cOverlay* layer) { return layer->shown(canvas); });
}

void cOverlays::draw(const cOverlayCanvas& canvas)
{
    for (cOverlay* layer : m_layers)
        layer->draw(canvas);
}
