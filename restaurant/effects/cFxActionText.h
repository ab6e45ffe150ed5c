#pragma once
// A short word over the restaurant that says why the waiter did not do what
// was asked ("Hands full!"); it rises and fades like a flying score. Kept in
// its registry, so the level's end waits for it like the other effects.
#include "engine/base/cPoint.h"
#include "ui/cRisingText.h"

class cFxActionText : public cRisingText {
public:
    // Room kept free above a waiting text.
    static constexpr float spacing = 30.0f;

    // textKey: the key of the text in section TEXTS of the effect's configuration;
    // lineKey, when given, that of a second line under it.
    cFxActionText(cWidget* parent, const char* textKey, const cPoint& position, const char* lineKey = nullptr);
    ~cFxActionText() override;

private:
    bool roomAbove() const override;
};
