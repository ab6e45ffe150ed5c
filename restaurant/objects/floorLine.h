#pragma once
// Where a picture meets the floor: the y of its lower edge on the screen. The
// room draws what stands on its floor by where it stands, as the waiter is
// drawn by the point he stands on: whatever stands lower on the screen stands
// in front.
class cSprite;

float floorLine(const cSprite& picture);
