#pragma once
// Whoever runs the room, as its objects see it when the pointer presses them:
// whether the room hears a press now, and what a press on one of them does.
// The level is it; through it the objects stand below the level's folder.

class cClickTarget;

class cRoomPresses {
public:
    cRoomPresses(const cRoomPresses&) = delete;
    cRoomPresses& operator=(const cRoomPresses&) = delete;

    // False while the room's logic stands still (its fades, a panel, the
    // pause): then no object of the room takes a press.
    virtual bool hearsPresses() const = 0;
    // A press on the object (or on a part of it, such as a table's guest):
    // the waiter goes there, or a shut object says why.
    virtual void onObjectPressed(cClickTarget& target) = 0;

protected:
    cRoomPresses() = default;
    ~cRoomPresses() = default;
};
