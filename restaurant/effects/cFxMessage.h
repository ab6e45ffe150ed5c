#pragma once
// The big "goal" or "expert" picture in the middle of the screen.
#include "engine/base/cPoint.h"
#include "ui/cPopPicture.h"

class cFxMessage : public cPopPicture {
public:
    enum eKind : int32_t { kindGoal = 0, kindExpert = 1 };

    cFxMessage(cWidget* parent, int32_t kind, const cPoint& position);
    ~cFxMessage() override;
};
