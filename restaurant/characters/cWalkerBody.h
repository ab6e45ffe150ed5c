#pragma once
// What the walker needs of the figure it moves: its place and its animation.
// The waiter implements it with its own setPosition and setAnimation, so the
// carried items and the depth follow every step.
#include "engine/base/cPoint.h"

#include <cstdint>

class cWalkerBody {
public:
    virtual ~cWalkerBody() = default;
    virtual cPoint getBodyPosition() const = 0;
    virtual void setBodyPosition(const cPoint& position) = 0;
    virtual int32_t getBodyAnimation() const = 0;
    // Codes 0 (stand) and 1 to 8 (running directions) get the waiter's hand
    // offset; 28 to 35 (slides) are ids as they are.
    virtual void setBodyAnimation(int32_t code) = 0;
};
