#pragma once
// The times a window's picture changed after a player's action, and what the
// player saw of them: the last change so far and the intervals the picture
// stood still, the first from the action to the first change. Times are
// milliseconds after the action, added in order.
#include <vector>

class cPictureChanges {
public:
    struct Still {
        // When the picture stood still from, after the action, and for how long.
        double fromMs = 0;
        double lengthMs = 0;
    };

    cPictureChanges();

    void add(double changedAtMs);
    int count() const { return int(m_changes.size()); }
    // The last change so far; 0 while the action has changed nothing.
    double lastMs() const;
    // Empty while the action has changed nothing.
    std::vector<Still> stills() const;
    // The first of the longest; a zero still when there is none.
    Still longest() const;
    std::vector<Still> stillsOver(double ms) const;

private:
    std::vector<double> m_changes;
};
