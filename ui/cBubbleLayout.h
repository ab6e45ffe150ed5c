#pragma once
// One frame layout of a pointer bubble as its "LAYOUT_" section gives it, and
// the short spec text that picks a layout, a pointer side and a place along it.
#include "engine/base/cPoint.h"
#include "engine/base/cRect.h"
#include "engine/base/cString.h"

#include <cstdint>
#include <vector>

class cConfigSection;
class cIniReader;

struct cBubbleLayout {
    cNarrowString picture;
    cPoint textureSize;
    cRect rectCenter;
    cPoint slicePointer;
    float pointerOffset = 0.0f;
    cPoint tipLeft;
    cPoint tipRight;
    cPoint tipTop;
    cPoint tipBottom;
    cPoint textPosition;
    // Cream left free on either side of the text, inside the frame.
    float textMargin = 0.0f;
    cNarrowString font;
    cNarrowString fontTexture;
    uint32_t lineSpacing = 0;
    bool justify = false;
    // Absent alignment keys keep these: the text's left and "none" codes.
    cNarrowString alignHor{"LEFT"};
    cNarrowString alignVer{"OLD_STYLE"};

    void read(const cConfigSection& config);
    void read(const cIniReader& ini, const cWideString& section);
    // "LAYOUT_0", "LAYOUT_1", ... up to the first number without a section.
    static std::vector<cBubbleLayout> readAll(const cIniReader& ini);
};

// Pointer sides of a bubble.
enum eBubbleSide : int32_t { bubbleSideNone = 0, bubbleSideLeft, bubbleSideRight, bubbleSideTop, bubbleSideBottom };

// "<layout><letter><fraction>", each part optional from the right: "1R0.5", "0L", "".
struct cLayoutSpec {
    uint32_t layout = 0;
    int32_t side = bubbleSideNone;
    float fraction = -1.0f;

    static cLayoutSpec parse(const cNarrowString& text);
};
