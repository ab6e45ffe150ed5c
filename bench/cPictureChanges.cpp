/*
 * Stores change times in one vector and builds the still intervals from it on each call, so
 * longest and stillsOver each walk the whole list again.
 */
#include "bench/cPictureChanges.h"

cPictureChanges::cPictureChanges()
{
    // A load's few seconds at the display's rate, without a reallocation while watching.
    m_changes.reserve(4096);
}

void cPictureChanges::add(double changedAtMs)
{
    m_changes.push_back(changedAtMs);
}

double cPictureChanges::lastMs() const
{
    return m_changes.empty() ? 0.0 : m_changes.back();
}

// Each still runs from the previous change to this one, and the first starts at the action itself.
// For example, changes at 16, 50 and 51 give the stills {0, 16}, {16, 34} and {50, 1}.
std::vector<cPictureChanges::Still> cPictureChanges::stills() const
{
    std::vector<Still> found;
    found.reserve(m_changes.size());
    double last = 0;
    for (double change : m_changes) {
        found.push_back({last, change - last});
        last = change;
    }
    return found;
}

cPictureChanges::Still cPictureChanges::longest() const
{
    // A still only replaces best when it is strictly longer, so the first of equal lengths wins.
    // If every change has length 0, as happens with repeated times, the zero still is kept.
    Still best;
    for (const Still& still : stills())
        if (still.lengthMs > best.lengthMs)
            best = still;
    return best;
}

std::vector<cPictureChanges::Still> cPictureChanges::stillsOver(double ms) const
{
    std::vector<Still> found;
    for (const Still& still : stills())
        if (still.lengthMs > ms)
            found.push_back(still);
    return found;
}
