#pragma once
// An action text over the restaurant. Nothing shows one yet; it is kept in
// its registry like the other short-lived effects, so the level's end test
// and its destruction already count it.
#include "engine/core/cWidget.h"

class cFxActionText : public cWidget {
public:
    explicit cFxActionText(cWidget* parent);
    ~cFxActionText() override;
};
