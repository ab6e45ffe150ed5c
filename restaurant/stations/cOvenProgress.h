#pragma once
// The baking indicator beside an oven: a strip of frames the oven moves on
// one at a time while a pizza bakes. Frame 1 is the idle look. It has no
// timing of its own; pointing at it points at its oven.
#include "restaurant/objects/cGameObject.h"

class cOvenProgress : public cGameObject {
public:
    cOvenProgress(cWidget* parent, int32_t ovenNumber);
    ~cOvenProgress() override;

    eObjectKind getKind() const override;
    // The next frame, or frame 1 after the last.
    void advanceFrame();
    void setHighlighted(bool on) override;
    void loadConfig();
    void loadPlacement(const cNarrowString& name) override;

    int32_t getFrame() const { return m_frame; }
    // At least 1.
    int32_t getFrameCount() const;

private:
    void showFrame();

    int32_t m_ovenNumber;
    int32_t m_frame = 1;
};
